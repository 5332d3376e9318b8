// The game offline: every file of this build in a cache named after their
// content (written in by the packaging step). Installed on the first visit;
// later the game starts from the cache with or without a network. A new
// build's worker fills its own cache beside the old one and takes over once
// no tab runs the old build, then drops the old cache: a running game never
// gets files of two builds.
const version = 'crumbleworks-version';
const files = [/*crumbleworks-files*/];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('crumbleworks-') && n !== version).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(version).then(async (cache) => {
    const key = request.mode === 'navigate' ? './' : request;
    const hit = await cache.match(key, { ignoreSearch: true });
    return hit || fetch(request);
  }));
});
