// The stage and character menus: two options, Up and Down select, Enter chooses.
#pragma once

int SceneStageMenuLoad();
int SceneStageMenu();
int SceneCharMenuLoad();
int SceneCharMenu();
