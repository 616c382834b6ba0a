// The title picture: made, shown until Enter, deleted.
#pragma once

int SceneTitleLoad();
int SceneTitle();
int SceneTitleUnload();
