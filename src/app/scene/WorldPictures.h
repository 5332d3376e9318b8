#pragma once
// WorldPictures: each world's small picture, drawn from its own content: its
// scene's sky and ground colours, with its first building seen from the
// front standing on the ground, in a disc with a light ring. The map shows
// it on the world's icon and the progress bar at the end of its track; the
// locked look (worlds beyond the next) is the same picture, greyed and dark.

#include "engine/assets/SpriteAtlas.h"
#include "game/content/ContentLoader.h"

#include <vector>

namespace app
{

engine::SpritePixels DrawWorldPicture(const game::Content& content, const game::WorldDescription& world,
                                      int size, bool locked);
// Every world's two looks, in the order of content.Worlds, painted later
// (on the atlas's first read): each world's scene is drawn once for both,
// one disc and ring serve all, and the painters hold what they need, so the
// content may go first.
struct WorldPicturePainters
{
    engine::SpritePainter Open;
    engine::SpritePainter Locked;
};
std::vector<WorldPicturePainters> PaintWorldPicturesLater(const game::Content& content, int size);

} // namespace app
