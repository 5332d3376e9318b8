// Web Audio for the game: clips decoded from the packaged files, sources with
// a gain node each. The context starts locked; the first tap unlocks it.
(function () {
  const Context = window.AudioContext || window.webkitAudioContext;
  const context = Context ? new Context() : null;
  const buffers = new Map(); // clip id -> AudioBuffer, once decoded
  const sources = new Map(); // source id -> { gain, main, shots:Set, loop, pitch }
  let started = 0; // clips started so far, for status()
  function unlock() { if (context && context.state !== 'running' && !document.hidden) context.resume(); }
  // A looping clip asked for before the first tap or before it was decoded
  // (the music) starts as soon as it can.
  function startWaitingLoops() {
    sources.forEach((s, id) => {
      const w = s.waiting;
      if (w && !s.main && buffers.has(w.clip) && context.state === 'running') {
        s.waiting = null;
        globalThis.CrumbleworksAudio.play(id, w.clip, true, w.volume, w.pitch, -1);
      }
    });
  }
  if (context) context.onstatechange = startWaitingLoops;
  // A hidden page is a paused game: its sound, music included, stops until the page is back.
  let pausedByHiding = false;
  document.addEventListener('visibilitychange', () => {
    if (!context) return;
    if (document.hidden && context.state === 'running') {
      pausedByHiding = true;
      context.suspend();
    } else if (!document.hidden && pausedByHiding) {
      pausedByHiding = false;
      context.resume();
    }
  });
  ['pointerdown', 'touchend', 'keydown'].forEach((type) => window.addEventListener(type, unlock, { capture: true }));
  function source(id) {
    let s = sources.get(id);
    if (!s) {
      s = { gain: context.createGain(), main: null, shots: new Set(), waiting: null };
      s.gain.connect(context.destination);
      sources.set(id, s);
    }
    return s;
  }
  globalThis.CrumbleworksAudio = {
    load(clip, path) {
      if (!context) return;
      const bytes = FS.readFile(path);
      context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
        .then((buffer) => { buffers.set(clip, buffer); startWaitingLoops(); })
        .catch(() => console.warn('crumbleworks: the sound ' + path + ' cannot be decoded'));
    },
    play(id, clip, loop, volume, pitch, shotScale) {
      if (!context) return;
      const buffer = buffers.get(clip);
      const s = source(id);
      if (!buffer || context.state !== 'running') {
        if (loop && shotScale < 0) s.waiting = { clip, volume, pitch };
        return;
      }
      const node = context.createBufferSource();
      node.buffer = buffer;
      node.loop = loop;
      node.playbackRate.value = pitch > 0 ? pitch : 1;
      s.gain.gain.value = volume; // the source's volume also rules its playing one-shots
      if (shotScale >= 0) {
        const gain = context.createGain();
        gain.gain.value = shotScale;
        node.connect(gain).connect(s.gain);
        s.shots.add(node);
        node.onended = () => s.shots.delete(node);
      } else {
        if (s.main) { s.main.onended = null; s.main.stop(); }
        node.connect(s.gain);
        s.main = node;
        node.onended = () => { if (s.main === node) s.main = null; };
      }
      node.start();
      started++;
    },
    stop(id) {
      const s = sources.get(id);
      if (!s) return;
      s.waiting = null;
      if (s.main) { s.main.onended = null; s.main.stop(); s.main = null; }
      s.shots.forEach((node) => node.stop());
      s.shots.clear();
    },
    set(id, volume, pitch, loop) {
      const s = context && sources.get(id);
      if (!s) return;
      s.gain.gain.value = volume;
      if (s.main) { s.main.loop = loop; s.main.playbackRate.value = pitch > 0 ? pitch : 1; }
    },
    playing(id) { const s = sources.get(id); return !!(s && s.main); },
    // For the browser test and the console: is sound unlocked, how many clips have started.
    status() { return { state: context ? context.state : 'none', started, decoded: buffers.size }; },
  };
})();
