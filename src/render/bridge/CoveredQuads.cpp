/*
 * Removes from a frame the UI quads and scene content that opaque UI rectangles hide. HideCovered
 * walks the UI quads from last drawn to first, collecting opaque rectangles and marking the quads
 * that one of them contains. CoversViewport then checks whether the same rectangles jointly fill
 * the viewport, in which case the scene lists are emptied. The member vectors are scratch space,
 * refilled on use and kept between calls to reuse their memory.
 */
#include "render/bridge/CoveredQuads.h"

#include <algorithm>

namespace render::bridge
{

namespace
{
// An opaque quad smaller than this share of the viewport is not worth
// testing others against (a 4-pixel frame along one edge is bigger).
constexpr float SmallestOccluder = 0.001f;
} // namespace

// The result speaks of the scene alone: UI quads may have been removed when it is false, and it is
// also false when there was no mesh or world quad to drop.
bool CoveredQuads::HideCovered(RenderFrame& frame, glm::ivec2 viewport, const TextureOpaque& textureOpaque)
{
    m_Opaque.clear();
    if (viewport.x <= 0 || viewport.y <= 0 || frame.UiQuads.empty())
    {
        return false;
    }
    // An area in square pixels: a 1000 by 800 viewport gives 800, so a 20 by 30 icon is never used
    // as an occluder.
    const float smallest = SmallestOccluder * static_cast<float>(viewport.x) * static_cast<float>(viewport.y);
    // From the last quad drawn back to the first: a quad is hidden by the
    // opaque ones drawn after it.
    std::vector<UiQuad>& quads = frame.UiQuads;
    std::vector<bool>& hidden = m_Hidden;
    hidden.assign(quads.size(), false);
    bool anyHidden = false;
    // The decrement sits in the test because i is unsigned: the body sees size - 1 down to 0
    // without wrapping.
    for (std::size_t i = quads.size(); i-- > 0;)
    {
        const UiQuad& quad = quads[i];
        const auto [lowX, highX] =
            std::minmax({quad.Corners[0].x, quad.Corners[1].x, quad.Corners[2].x, quad.Corners[3].x});
        const auto [lowY, highY] =
            std::minmax({quad.Corners[0].y, quad.Corners[1].y, quad.Corners[2].y, quad.Corners[3].y});
        // For a turned quad this is the box around it, larger than the quad itself, so the
        // containment test can miss a hidden quad but not drop a visible one.
        const Rect box{lowX, lowY, highX, highY};
        for (const Rect& over : m_Opaque)
        {
            // Shared edges count as inside, so a quad of the same size is hidden. One rectangle
            // must contain the whole box; a quad covered jointly by two neighbours stays.
            if (box.Left >= over.Left && box.Right <= over.Right && box.Top >= over.Top &&
                box.Bottom <= over.Bottom)
            {
                hidden[i] = true;
                anyHidden = true;
                break;
            }
        }
        if (hidden[i])
        {
            // A hidden quad need not become an occluder: the rectangle over it already covers
            // everything it could.
            continue;
        }
        // Exact equality is meant: only then is the box the quad's true area, with no uncovered
        // corners that would wrongly hide what lies below.
        const bool axisAligned =
            quad.Corners[0].y == quad.Corners[1].y && quad.Corners[1].x == quad.Corners[2].x &&
            quad.Corners[2].y == quad.Corners[3].y && quad.Corners[3].x == quad.Corners[0].x;
        // The texture callback comes last because it may scan texels; the cheap tests spare most
        // of that work.
        const bool opaque = axisAligned && quad.Blend == BlendMode::Alpha && quad.Color.w >= 1.0f &&
                            quad.FillShape.Mode == FillMode::None &&
                            (box.Right - box.Left) * (box.Bottom - box.Top) >= smallest &&
                            textureOpaque(quad);
        if (opaque)
        {
            m_Opaque.push_back(box);
        }
    }
    if (anyHidden)
    {
        m_Kept.clear();
        // Copied front to back, since the order of the list is the order of drawing.
        for (std::size_t i = 0; i < quads.size(); ++i)
        {
            if (!hidden[i])
            {
                m_Kept.push_back(quads[i]);
            }
        }
        quads.swap(m_Kept);
    }
    if ((frame.Meshes.empty() && frame.WorldQuads.empty()) || !CoversViewport(viewport))
    {
        return false;
    }
    frame.Meshes.clear();
    frame.WorldQuads.clear();
    return true;
}

// Band by band between the rectangles' top and bottom edges: in each, the
// rectangles spanning it must leave no gap across the width.
bool CoveredQuads::CoversViewport(glm::ivec2 viewport)
{
    const float width = static_cast<float>(viewport.x);
    const float height = static_cast<float>(viewport.y);
    // With both viewport edges always present, the bands span the full height; without any
    // rectangle the single band finds no spans and the answer is false.
    m_Edges.assign({0.0f, height});
    for (const Rect& rect : m_Opaque)
    {
        if (rect.Top > 0.0f && rect.Top < height)
        {
            m_Edges.push_back(rect.Top);
        }
        if (rect.Bottom > 0.0f && rect.Bottom < height)
        {
            m_Edges.push_back(rect.Bottom);
        }
    }
    std::sort(m_Edges.begin(), m_Edges.end());
    m_Edges.erase(std::unique(m_Edges.begin(), m_Edges.end()), m_Edges.end());
    for (std::size_t band = 0; band + 1 < m_Edges.size(); ++band)
    {
        const float top = m_Edges[band];
        const float bottom = m_Edges[band + 1];
        m_Spans.clear();
        for (const Rect& rect : m_Opaque)
        {
            // No rectangle edge falls inside a band, so a rectangle either spans it fully or
            // leaves it out, and one pass along the width settles the band.
            if (rect.Top <= top && rect.Bottom >= bottom)
            {
                m_Spans.emplace_back(rect.Left, rect.Right);
            }
        }
        std::sort(m_Spans.begin(), m_Spans.end());
        // Sweeps from the left over spans sorted by left edge. At width 800, (0, 300), (200, 500),
        // (500, 800) reach 800, as touching spans leave no gap; (0, 300), (310, 800) stop at 300
        // and fail.
        float reached = 0.0f;
        for (const auto& [left, right] : m_Spans)
        {
            if (left > reached)
            {
                break; // a gap
            }
            // The maximum keeps a short span inside an earlier, longer one from pulling the reach
            // back.
            reached = std::max(reached, right);
        }
        if (reached < width)
        {
            return false;
        }
    }
    return true;
}

} // namespace render::bridge
