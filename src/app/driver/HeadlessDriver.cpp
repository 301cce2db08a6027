/*
 * Plays parsed script commands against the game by feeding it input and stepping its frames by a
 * fixed time. Run hands each command to Execute, which answers an empty string or the reason for
 * failure, and the first failure ends the script. Taps and presses go through the engine's Input
 * queue and Screen coordinates, while other commands act on the game or the Services directly. The
 * numbers and words in a command are expected to have been checked by ParseScript.
 */
#include "app/driver/HeadlessDriver.h"

#include <cmath>
#include <ostream>

#include "app/Game.h"
#include "app/Scenes.h"
#include "app/driver/NamedControls.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/services/Services.h"

HeadlessDriver::HeadlessDriver(Game& game, std::ostream& out, std::ostream& err)
    : _game(game), _out(out), _err(err) {
  // Background answers (the dead-end search) land on the frame after their job, however
  // long the job takes on this machine: a script sees the same frames every run.
  Services::Worker().SetLockstep(true);
}

int HeadlessDriver::Run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& command : commands) {
    if (std::string error = Execute(command); !error.empty()) {
      _err << "line " << command.line << ": " << error << "\n";
      return 3;
    }
  }
  return 0;
}

std::string HeadlessDriver::Execute(const ScriptCommand& command) {
  // Tested before each command, so anything that follows a quit in the script fails, even a dump.
  if (_game.hasQuit()) return "the game has quit";
  switch (command.kind) {
    case ECommand::Wait:
      // Rounds to the nearest frame, since the division may fall just below a whole number. "wait
      // 0.1" is 6 frames, and "wait 0.005" is 0.3 of a frame and runs none.
      Frames(std::lround(command.number / kFrame_s));
      return "";
    case ECommand::Frames:
      // The cast loses nothing, as the parser accepts only whole numbers here.
      Frames(static_cast<long>(command.number));
      return "";
    case ECommand::Tap:
      // Scripts count y from the top and Input from the bottom. On a screen 720 high, y = 100
      // becomes 620.
      Tap(static_cast<float>(command.number),
          static_cast<float>(Screen::height() - command.number2));
      return "";
    case ECommand::TapTube: {
      // Asked for at the moment of the tap, because the board decides which tubes exist. An index
      // without a tube fails the script.
      const std::optional<Vector2> point = TubeScreenPoint(static_cast<int>(command.number));
      if (!point) return "no tube " + std::to_string(static_cast<int>(command.number)) + " on the board";
      Tap(point->x, point->y);
      return "";
    }
    case ECommand::Press:
      return Press(command.text);
    case ECommand::Dump:
      // endl flushes, so a program reading the output gets each dump as soon as it is made.
      _out << _game.Dump().dump() << std::endl;
      return "";
    case ECommand::Lifecycle:
      if (command.text == "pause") _game.Pause();
      if (command.text == "resume") _game.Resume();
      if (command.text == "quit") _game.Quit();
      return "";
    case ECommand::Network:
      // "on" only lifts the forced offline state; it does not force the network to be reachable.
      Services::Net().SetForcedOffline(command.text == "off");
      return "";
    case ECommand::Key:
      // The dereference relies on the parser having refused names that KeyFromName does not know.
      _game.KeyDown(*KeyFromName(command.text));
      _game.StepFrame(kFrame_s);
      return "";
    case ECommand::Resize:
      Engine::Current().SetScreenSize(static_cast<int>(command.number), static_cast<int>(command.number2));
      // Steps one frame so that the next command meets a game that has run at the new size.
      _game.StepFrame(kFrame_s);
      return "";
    case ECommand::Screenshot:
      return TakeScreenshot(command.text, command.text2);
    case ECommand::Ads:
      return SteerAds(command);
  }
  return "unknown command";
}

void HeadlessDriver::Frames(long count) {
  for (long i = 0; i < count; ++i) _game.StepFrame(kFrame_s);
}

// Pointer down at the point this frame, up the next.
void HeadlessDriver::Tap(float x, float yFromBottom) {
  const Vector2 point{x, yFromBottom};
  Input::PushMouseMove(point);
  Input::PushMouseDown(point);
  // The press and the release each need a frame of their own, so a tap moves the game's clock on
  // by two frames.
  _game.StepFrame(kFrame_s);
  Input::PushMouseUp(point);
  _game.StepFrame(kFrame_s);
}

// Taps the centre of the control's rectangle instead of calling the button, so a press takes the
// same input path as a player's tap. The checks before it turn a tap that could not work into a
// reason for the script's author.
std::string HeadlessDriver::Press(const std::string& name) {
  GameObject* control = FindNamedControl(name);
  if (!control) return "no control named " + name;
  if (!control->activeInHierarchy()) return name + " is hidden";
  const auto* button = control->GetComponent<Button>();
  // Only a Button can refuse here; a named control without one is still tapped.
  if (button && !button->interactable) return name + " is not interactable";
  const auto* rect = control->GetComponent<RectTransform>();
  if (!rect) return name + " has no rectangle on screen";
  const Rect screen = rect->GetScreenRect();
  Tap(screen.x + screen.width / 2, screen.y + screen.height / 2);
  return "";
}

// Changes how the house advert network behaves from now on.
std::string HeadlessDriver::SteerAds(const ScriptCommand& command) {
  HouseAdNetwork* house = Services::HouseAds();
  if (!house) return "the advert network cannot be steered";
  // Handled before the kind is looked up, because text2 holds on or off for this command and not
  // an advert kind.
  if (command.text == "consent-required") {
    house->SetConsentRequired(command.text2 == "on");
    return "";
  }
  const std::optional<EAdKind> kind = AdKindFromName(command.text2);
  if (!kind) return "unknown advert kind " + command.text2;
  // A reference, so the changes below act on the network's own settings for that kind.
  HouseKindBehaviour& behaviour = house->Behaviour().Of(*kind);
  if (command.text == "fill") behaviour.fill = static_cast<float>(command.number);
  if (command.text == "latency") behaviour.latency_s = static_cast<float>(command.number);
  // Failures add up: two fail-next lines raise the count by two.
  if (command.text == "fail-next") ++behaviour.failNextLoads;
  if (command.text == "fail-show") ++behaviour.failNextShows;
  return "";
}
