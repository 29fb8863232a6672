// The game screen: made once by the boot screen and current until the program ends. Each
// frame it runs exactly one part of the game: the title (with the button configuration),
// the character select, the pause menu, the status panel or the running stage.
#pragma once

#include <cstdint>

#include "compat/d3d9.h"
#include "framework/Screen.h"
#include "screens/CharaselectManager.h"
#include "screens/TitleManager.h"
#include "stage/StageManager.h"

class CDrawText;
class CObject;
class CCharacterNamePanel;

class CScreenStage : public CScreen {
public:
    // Builds the title, the select and the stage manager, then starts a first stage for
    // ALPHA (type 9) without recording its type. Needs g_pTextureManager.
    CScreenStage();
    // Releases the stage font, then the members go in reverse order.
    ~CScreenStage() override;

    // Makes the stage font again if a device reset took it; a present font stays.
    void Restore() override;
    // Releases the stage font before a device reset.
    void Release() override;
    // One frame of the game flow.
    void Frame() override;
    // Posts WM_CLOSE to the main window.
    void Quit() override;

    // The only stage reset: empties the stage, creates the player of `type`, makes the stage
    // font anew, clears the panel, pause, game-over and balloon flags, stops the area music
    // and sets background picture 2.
    void StartStage(int32_t type);

    CTitleManager m_TitleManager;
    CCharaselectManager m_CharaselectManager;
    CStageManager m_StageManager;
    int32_t m_nPlayerType;  // the type the select chose last; 0 until then

private:
    void RunSelect();
    void RunPauseMenu();
    void RunStatusPanel();
    void RunStage();
    void ReturnToTitle();
};

// ---- The drawing frame every screen part uses -------------------------------------------

// Clear (with the engine's flags, depth 1.0, stencil 0), begin the scene and the sprite
// batch with alpha blending.
void BeginDrawingFrame(D3DCOLOR clearColor);
// End the sprite batch.
void EndDrawingSprites();
// One text in its own text bracket. A font that is not there draws nothing.
void DrawScreenText(CDrawText& font, int32_t x, int32_t y, D3DCOLOR color, const char* text);
// End the scene and present.
void EndDrawingFrame();

// Places the sprite at camera + (dx, dy), steps its animation once and draws it.
void ShowAtCamera(CObject* object, int32_t dx, int32_t dy);
void ShowAtCamera(CCharacterNamePanel* panel, int32_t dx, int32_t dy);

// A new engine font of `height` in the game's face, owned by `text` (which must hold none).
void MakeScreenFont(CDrawText& text, int32_t height);
// Destroys the font `text` holds, if any, and leaves it empty.
void ReleaseScreenFont(CDrawText& text);

// A new sprite object of `kind` at (x, y), scaled and facing as given.
CObject* MakeScreenObject(int32_t kind, float x, float y, float scaleX, float scaleY, int32_t direction);

// Sound ids of the front end.
constexpr int kSoundSelect = 0;   // a move in the select; the status panel opens
constexpr int kSoundCursor = 22;  // a menu cursor moves
constexpr int kSoundRefuse = 24;  // a locked select entry
constexpr int kSoundNewGame = 120;
constexpr int kMusicOpening = 206;
constexpr int kMusicTitle = 207;

// Logical actions.
constexpr int32_t kActionStart = 8;
// The actions that confirm the select: the punches, the kicks and start.
constexpr int32_t kConfirmActions[] = {3, 4, 5, 0, 1, 2, 8};
