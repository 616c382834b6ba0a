/*
 * Draws one complete frame for scenes made only of sprites; later entries are drawn after earlier
 * ones, and null entries are skipped.
 */
#include "SceneFrame.h"

#include <d3d9.h>

#include "GameGlobals.h"
#include "RenderDevice.h"
#include "Sprite.h"

void DrawSceneFrame(Sprite* const* sprites, int count) {
    renderDevice->BeginScene();
    renderDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    for (int i = 0; i < count; ++i)
        if (sprites[i]) sprites[i]->Draw();
    renderDevice->EndScene();
    renderDevice->Present(nullptr, nullptr, nullptr, nullptr);
}
