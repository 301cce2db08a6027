#pragma once
// Builds a tube object from a skin's template. The object is left inactive; Init (on the
// TubeController) fills and activates it.
//
// The tree, with the sprite names the drawing looks up:
//   Holder i            TubeController, BoxCollider2D (template tap size), SortingGroup
//     Content           the tilting group (_rotateContentTF)
//       Liquid          "<tubeSprite>/liquid", material "Liquid" (_FillAmount, _ScaleRotate, _C1.._C4)
//       Mask            "<tubeSprite>/liquid", material "LiquidMask" (_FillAmount, _ScaleRotate)
//         Ques          ques1, ques2, ques3: "Question", centred on layers 3, 2 and 1
//       Glass           "<tubeSprite>" (_tubeSR)
//       LeftPoint, RightPoint   the lips
//     Wave1, Wave4      WateWaveController: tiles "Wave"; Wave1 holds the splash
//                       (PourWater/Art: "Splash") and the loop (WaterLoop/Art: "WaterLoop")
//     Cork              "Cork", hidden until the tube closes; StartPos, FinalPos
//     Smoke             Smoke/Art: "Smoke"; clips "animation" and "default"
//     Stream            LineRenderer in world points

#include <string>

#include "platform/engine/Vector.h"

class TubeController;
class Transform;
struct TubeTemplate;

TubeController* MakeTube(Transform& parent, const TubeTemplate& tubeTemplate, Vector3 position, std::string name);
