// The window device's beep: the sound library is loaded at the first beep,
// the sound device is open while the tone plays and closed after it.
#include "common/pc/window/beep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace hz {
namespace {

bool SoundLibraryMapped() {
  std::ifstream maps("/proc/self/maps");
  const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  return all.find("libSDL2") != std::string::npos;
}

TEST(Beep, LoadedAtTheFirstBeepAndClosedWhenPlayed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a sound device that plays into nothing
  Beeper beeper;
  EXPECT_FALSE(SoundLibraryMapped());
  EXPECT_FALSE(beeper.Playing());
  beeper.Beep();
  ASSERT_TRUE(SoundLibraryMapped());
  ASSERT_TRUE(beeper.Playing()) << "the dummy sound device did not open";
  // One tick of tone and the tail: well under a second.
  EXPECT_GT(beeper.MillisecondsLeft(), 0);
  EXPECT_LT(beeper.MillisecondsLeft(), 1000);
  beeper.CloseWhenDone();
  EXPECT_TRUE(beeper.Playing()) << "closed before the tone was over";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (beeper.Playing() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(beeper.MillisecondsLeft() + 1));
    beeper.CloseWhenDone();
  }
  EXPECT_FALSE(beeper.Playing()) << "the sound device stayed open";
  // A second beep opens it again.
  beeper.Beep();
  EXPECT_TRUE(beeper.Playing());
  beeper.Close();
  EXPECT_FALSE(beeper.Playing());
}

}  // namespace
}  // namespace hz
