// The drawing frame that the title and the menus share.
#pragma once

class Sprite;

// Clears to opaque black, draws the sprites present in order, and presents.
void DrawSceneFrame(Sprite* const* sprites, int count);
