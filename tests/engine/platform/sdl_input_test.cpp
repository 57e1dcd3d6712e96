/*
 * Feeds hand-made SDL events to an SdlInput and checks the pointer events, commands and focus
 * state that come out. The fixture sets a letterbox first, since positions are reported in area
 * pixels, and its helpers build one event each. Feed handles a list in order and returns the
 * pointers of a single Take, while tests of commands and focus call Handle directly. The held
 * pointer and the focus state live on in input_ between calls, so the order of events within a
 * test matters.
 */
#include "engine/platform/sdl_input.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

// A landscape 1140x600 window on a drawable twice as dense: the area is 900x1200, 690 pixels
// right of the drawable's left edge.
class SdlInputTest : public testing::Test {
 protected:
  // Window points therefore map as x * 2 - 690 and y * 2, which is where the expected positions
  // below come from.
  SdlInputTest() { input_.SetLetterbox(Letterbox({1140, 600}, {2280, 1200})); }

  // A which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL makes out
  // of touches.
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                               Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
  }
  // Finger positions are fractions of the window.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
  }
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event window{};
    window.window.type = SDL_WINDOWEVENT;
    window.window.event = event;
    return window;
  }

  // Take runs once, after the last event, so the result covers the whole list. The rest of the
  // frame is dropped, so commands must be checked through Take itself.
  std::vector<PointerEvent> Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) input_.Handle(event);
    return input_.Take().pointers;
  }

  SdlInput input_;
};

// The id is expected to be 0 for the mouse and for a finger alike, whatever fingerId SDL gave,
// because one pointer is followed at a time.
void ExpectPointer(const PointerEvent& event, Kind kind, glm::vec2 position) {
  EXPECT_EQ(event.kind, kind);
  EXPECT_FLOAT_EQ(event.position.x, position.x);
  EXPECT_FLOAT_EQ(event.position.y, position.y);
  EXPECT_EQ(event.pointerId, 0);
}

TEST_F(SdlInputTest, MouseDownMoveUpMapIntoTheGameArea) {
  const auto pointers =
      Feed({MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150), MouseMotion(465, 200),
            MouseButton(SDL_MOUSEBUTTONUP, 475, 210), MouseMotion(485, 220)});
  // Moves count only while the button is held.
  ASSERT_EQ(pointers.size(), 3u);
  // 445 * 2 - 690 = 200 and 150 * 2 = 300.
  ExpectPointer(pointers[0], Kind::Down, {200, 300});
  ExpectPointer(pointers[1], Kind::Move, {240, 400});
  ExpectPointer(pointers[2], Kind::Up, {260, 420});
}

TEST_F(SdlInputTest, APressOnABarIsIgnoredAndAHeldPointerIsClamped) {
  // 100 * 2 - 690 = -490 lies left of the area, so the press is not taken up. The move and release
  // that follow are over the area but belong to no held pointer, so they give nothing either.
  EXPECT_TRUE(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20), MouseMotion(445, 200),
                    MouseButton(SDL_MOUSEBUTTONUP, 445, 200)})
                  .empty());
  const auto pointers = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150), MouseMotion(300, 10),
                              MouseButton(SDL_MOUSEBUTTONUP, 1100, 700)});
  ASSERT_EQ(pointers.size(), 3u);
  // 300 * 2 - 690 = -90 is clamped to 0, while 10 * 2 = 20 is kept. The release below maps to 1510
  // and 1400 and is clamped to the far corner, so a drag that leaves the area still gets its Up.
  ExpectPointer(pointers[1], Kind::Move, {0, 20});
  ExpectPointer(pointers[2], Kind::Up, {900, 1200});
}

TEST_F(SdlInputTest, OnlyTheLeftButtonPresses) {
  EXPECT_TRUE(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150, 0, SDL_BUTTON_RIGHT)}).empty());
}

// SDL can report a touch a second time as mouse events; taking both would turn one tap into two
// presses.
TEST_F(SdlInputTest, ATouchArrivesOnceNotAlsoAsTheMouse) {
  const auto pointers =
      Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
            MouseButton(SDL_MOUSEBUTTONDOWN, 270, 530, SDL_TOUCH_MOUSEID),
            MouseMotion(280, 540, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
            MouseButton(SDL_MOUSEBUTTONUP, 270, 530, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(pointers.size(), 2u);
  // Half of 1140 is 570, and 570 * 2 - 690 = 450.
  ExpectPointer(pointers[0], Kind::Down, {450, 600});
  ExpectPointer(pointers[1], Kind::Up, {450, 600});
}

// Finger 2's down, motion and up are all dropped while finger 1 is held. Once finger 1 lifts,
// finger 2 is accepted with a new down event.
TEST_F(SdlInputTest, ASecondFingerIsIgnoredUntilTheFirstLifts) {
  const auto pointers =
      Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.4f, 0.5f),
            Finger(SDL_FINGERMOTION, 2, 0.42f, 0.5f), Finger(SDL_FINGERUP, 2, 0.42f, 0.5f),
            Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f), Finger(SDL_FINGERUP, 1, 0.6f, 0.5f),
            Finger(SDL_FINGERDOWN, 2, 0.45f, 0.5f)});
  ASSERT_EQ(pointers.size(), 4u);
  ExpectPointer(pointers[0], Kind::Down, {450, 600});
  // 0.6 * 1140 = 684, and 684 * 2 - 690 = 678, so this move is finger 1's and not finger 2's.
  ExpectPointer(pointers[1], Kind::Move, {678, 600});
  ExpectPointer(pointers[2], Kind::Up, {678, 600});
  ExpectPointer(pointers[3], Kind::Down, {336, 600});
}

TEST_F(SdlInputTest, TheMouseWaitsWhileAFingerIsDown) {
  const auto pointers =
      Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150),
            MouseButton(SDL_MOUSEBUTTONUP, 445, 150)});
  // Only the finger's Down is left; the mouse's release must not lift the finger either.
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0].kind, Kind::Down);
}

TEST_F(SdlInputTest, MinimisingLiftsTheHeldPointer) {
  const auto pointers =
      Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
            MouseButton(SDL_MOUSEBUTTONUP, 445, 150)});
  // The Up comes from minimising, at the last known position. The button's own release finds
  // nothing held and adds no second Up.
  ASSERT_EQ(pointers.size(), 2u);
  ExpectPointer(pointers[1], Kind::Up, {200, 300});
}

TEST_F(SdlInputTest, KeysAndTheWindowGiveCommands) {
  struct KeyCase {
    SDL_Event event;
    // The last three default to false, so a row names them only when it needs them.
    bool quit, overlay, fullscreen, music = false, effects = false, moved = false;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event repeated = Key(SDLK_F3);
  // A key held down makes SDL send repeats; acting on them would flip the overlay on and off.
  repeated.key.repeat = 1;
  const KeyCase cases[] = {
      {Key(SDLK_F11), false, false, true},
      {Key(SDLK_F3), false, true, false},
      {Key(SDLK_q, KMOD_LCTRL), true, false, false},
      {Key(SDLK_q), false, false, false},
      {WindowEvent(SDL_WINDOWEVENT_CLOSE), true, false, false},
      {quit, true, false, false},
      {repeated, false, false, false},
      {Key(SDLK_m), false, false, false, true, false},
      {Key(SDLK_n), false, false, false, false, true},
      {WindowEvent(SDL_WINDOWEVENT_MOVED), false, false, false, false, false, true},
      {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), false, false, false, false, false, true},
  };
  for (const KeyCase& c : cases) {
    input_.Handle(c.event);
    // Take also clears the commands: the F11 row sets fullscreen, and the F3 row after it expects
    // it to be false again.
    const SdlInput::Frame frame = input_.Take();
    SCOPED_TRACE(testing::Message() << c.event.type << " " << c.event.key.keysym.sym);
    EXPECT_EQ(frame.quit, c.quit);
    EXPECT_EQ(frame.toggleOverlay, c.overlay);
    EXPECT_EQ(frame.toggleFullscreen, c.fullscreen);
    EXPECT_EQ(frame.toggleMusic, c.music);
    EXPECT_EQ(frame.toggleEffects, c.effects);
    EXPECT_EQ(frame.windowChanged, c.moved);
  }
}

// A display without a window manager never gives focus: that is not a window in the background.
TEST_F(SdlInputTest, FocusLostCountsOnlyAfterFocusWasGivenAndLiftsThePointer) {
  // No focus has been gained yet, so this loss must not count.
  input_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(input_.focusLost());
  input_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(input_.focusLost());
  const auto pointers =
      Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  // Feed has already called Take, so the lost focus is a lasting state and not part of one frame.
  EXPECT_TRUE(input_.focusLost());
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[1].kind, Kind::Up);
  input_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(input_.focusLost());
}

// Without a window manager the focus may never return: a press in the window, or the window
// shown again, ends the pause. The press that brings the player back reaches nothing.
TEST_F(SdlInputTest, APressOrTheWindowShownAgainEndsAPauseForLostFocus) {
  input_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  input_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(input_.focusLost());
  // Both the press and its release are swallowed; an Up without a Down would otherwise reach the
  // game.
  const auto returning =
      Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150), MouseButton(SDL_MOUSEBUTTONUP, 445, 150)});
  EXPECT_FALSE(input_.focusLost());
  EXPECT_TRUE(returning.empty()) << "the press that ends the pause is not the game's";
  const auto next = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 445, 150)});
  EXPECT_EQ(next.size(), 1u) << "the next press is";

  for (Uint8 shown : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
    // No new gain is sent before this loss: the one at the start of the test still counts, even
    // after a press or a shown window ended the pause.
    input_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(input_.focusLost());
    input_.Handle(WindowEvent(shown));
    // Cast to int because a Uint8 would be printed as a character.
    EXPECT_FALSE(input_.focusLost()) << int(shown);
  }
}

}  // namespace
}  // namespace engine
