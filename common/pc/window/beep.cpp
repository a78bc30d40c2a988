#include "common/pc/window/beep.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace hz {

namespace {

// The few calls of the sound library's audio part, found in it once loaded.
struct AudioLibrary {
  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) queueAudio = nullptr;
  decltype(&SDL_GetQueuedAudioSize) getQueuedAudioSize = nullptr;

  bool Load() {
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    // The library stays loaded for the rest of the process.
    return Find(lib, "SDL_SetHint", setHint) && Find(lib, "SDL_InitSubSystem", initSubSystem) &&
           Find(lib, "SDL_QuitSubSystem", quitSubSystem) && Find(lib, "SDL_OpenAudioDevice", openAudioDevice) &&
           Find(lib, "SDL_CloseAudioDevice", closeAudioDevice) &&
           Find(lib, "SDL_PauseAudioDevice", pauseAudioDevice) && Find(lib, "SDL_QueueAudio", queueAudio) &&
           Find(lib, "SDL_GetQueuedAudioSize", getQueuedAudioSize);
  }

  template <typename F>
  static bool Find(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }
};

constexpr int kAudioRate = 22050;
constexpr double kTicksPerSecond = 18.2;
constexpr int kToneHz = 500;
constexpr std::int16_t kLevel = 6000;
// After the last sample has been handed over, the sound device plays its
// buffer out before it is closed.
constexpr int kTailMs = 150;

// A square wave of the tone for one clock tick.
std::vector<std::int16_t> ToneSamples() {
  const int n = static_cast<int>(kAudioRate / kTicksPerSecond);
  const int half = kAudioRate / (2 * kToneHz);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    samples[static_cast<std::size_t>(i)] = ((i / half) % 2) ? kLevel : static_cast<std::int16_t>(-kLevel);
  return samples;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Keeps what the sound library prints about itself (ALSA's "cannot find card"
// lines on a machine without sound) off the terminal while it is opened and
// closed.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

struct Beeper::State {
  AudioLibrary sdl;
  bool loaded = false;
  bool failed = false;  // no sound here: beeps stay silent
  SDL_AudioDeviceID audio = 0;
  long long endMs = 0;

  bool Open() {
    if (audio) return true;
    if (failed) return false;
    QuietStderr quiet;
    if (!loaded) {
      if (!sdl.Load()) {
        failed = true;
        return false;
      }
      loaded = true;
      // The program keeps its own signal handling.
      sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0) {
      failed = true;
      return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    audio = sdl.openAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio) {
      sdl.quitSubSystem(SDL_INIT_AUDIO);
      failed = true;
      return false;
    }
    sdl.pauseAudioDevice(audio, 0);
    return true;
  }
};

Beeper::Beeper() : s_(std::make_unique<State>()) {}

Beeper::~Beeper() { Close(); }

void Beeper::Beep() {
  if (!s_->Open()) return;
  const std::vector<std::int16_t> samples = ToneSamples();
  s_->sdl.queueAudio(s_->audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  const long long queuedMs =
      static_cast<long long>(s_->sdl.getQueuedAudioSize(s_->audio)) * 1000 / (kAudioRate * 2);
  s_->endMs = NowMs() + queuedMs + kTailMs;
}

bool Beeper::Playing() const { return s_->audio != 0; }

int Beeper::MillisecondsLeft() const {
  if (!s_->audio) return 0;
  const long long left = s_->endMs - NowMs();
  return left > 0 ? static_cast<int>(left) : 0;
}

void Beeper::CloseWhenDone() {
  if (!s_->audio) return;
  if (s_->sdl.getQueuedAudioSize(s_->audio) > 0 || NowMs() < s_->endMs) return;
  Close();
}

void Beeper::Close() {
  if (!s_->audio) return;
  QuietStderr quiet;
  s_->sdl.closeAudioDevice(s_->audio);
  s_->audio = 0;
  s_->sdl.quitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace hz
