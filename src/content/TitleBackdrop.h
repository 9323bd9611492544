#pragma once

namespace engine {
class Renderer2D;
}

namespace content {

// The calm warm backdrop behind every screen, with the game's screw emblem in the middle; stands in
// until the board and menus draw themselves.
void DrawTitleBackdrop(engine::Renderer2D& renderer, double seconds);

}  // namespace content
