/*
 * Answers questions about the CD and drives its playback by sending text commands to the "cdaudio"
 * device through MediaCommands and parsing the replies. Each query opens the device and checks for
 * a disc first, giving 0 or false when there is none. Where a query needs milliseconds, the time
 * format is switched and then set back to tmsf, the format the track-based commands expect.
 */
#include "sound/CdAudio.h"

namespace tessaly::sound {

namespace {
// Answers are read into fixed buffers: 20 characters for the CD operations, 255 for commands a
// game sends itself, each with room for the terminating zero.
constexpr std::size_t kAnswerLength = 19;
constexpr std::size_t kCommandAnswerLength = 254;

std::string n(std::int32_t value) { return std::to_string(value); }
}  // namespace

std::int32_t numberOf(std::string_view answer) {
  std::uint32_t value = 0;  // wraps as the 32-bit original does on absurdly long answers
  // Digits are gathered in unsigned 32 bits, so a very long answer wraps rather than overflowing a
  // signed value; "01:02:03:04" gives 1020304.
  for (char c : answer)
    if (c >= '0' && c <= '9') value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return static_cast<std::int32_t>(value);
}

std::string CdAudio::send(std::string_view text) { return commands_.send(text).substr(0, kAnswerLength); }
void CdAudio::open() { send("open cdaudio"); }

void CdAudio::init() {
  send("close cdaudio");
  open();
}

bool CdAudio::present() {
  open();
  return send("status cdaudio media present") == "true";
}

std::int32_t CdAudio::number() {
  open();
  return present() ? numberOf(send("status cdaudio number of tracks")) : 0;
}

bool CdAudio::playing() {
  open();
  return present() && send("status cdaudio mode") == "playing";
}

bool CdAudio::paused() {
  open();
  return present() && (send("status cdaudio mode") == "paused" || send("status cdaudio mode") == "stopped");
}

std::int32_t CdAudio::track() {
  open();
  send("set cdaudio time format tmsf wait");
  // In tmsf the position begins with the two-digit track, so "03:01:22:10" gives 3.
  return present() ? numberOf(send("status cdaudio position").substr(0, 2)) : 0;
}

std::int32_t CdAudio::length() {
  open();
  send("set cdaudio time format ms wait");
  const std::int32_t ms = present() ? numberOf(send("status cdaudio length wait")) : 0;
  send("set cdaudio time format tmsf wait");
  return ms;
}

std::int32_t CdAudio::trackLength(std::int32_t track) {
  open();
  if (track <= 0 || track > number()) return 0;
  send("set cdaudio time format milliseconds wait");
  std::int32_t ms = 0;
  if (present()) {
    ms = numberOf(send("status cdaudio length track " + n(track)));
    send("set cdaudio time format tmsf wait");
  }
  return ms;
}

std::int32_t CdAudio::position() {
  open();
  send("set cdaudio time format milliseconds wait");
  const std::int32_t ms = present() ? numberOf(send("status cdaudio position")) : 0;
  send("set cdaudio time format tmsf wait");
  return ms;
}

std::int32_t CdAudio::trackPosition() {
  open();
  send("set cdaudio time format tmsf wait");
  if (!present()) return 0;
  const std::string p = send("status cdaudio position");
  auto part = [&](std::size_t from) { return from < p.size() ? numberOf(p.substr(from, 2)) : 0; };
  // For "03:01:22:10", the fields at offsets 3 and 6 give 1 minute and 22 seconds, which is 82000
  // ms; a shorter answer counts its missing fields as 0.
  return part(3) * 60000 + part(6) * 1000;  // minutes and seconds within the track; frames ignored
}

void CdAudio::play(std::int32_t first, std::int32_t last) {
  if (!present()) return;
  send("set cdaudio time format tmsf wait");
  if (last < first) return;
  // A first track of 0 or less starts at track 1.
  if (first <= 0) first = 1;
  // Tracks are inclusive and the end is sent as the next track. So play(2, 4) on a 6-track disc
  // sends "from 2 to 5", while a last track at or past the final one plays to the end of the disc.
  if (last < number()) send("play cdaudio from " + n(first) + " to " + n(last + 1));
  else send("play cdaudio from " + n(first));
}

void CdAudio::stop() {
  if (present()) send("stop cdaudio");
}
void CdAudio::pause() {
  if (present()) send("pause cdaudio");
}
void CdAudio::resume() {
  if (present()) send("play cdaudio");
}

void CdAudio::setPosition(std::int32_t ms) {
  if (!present()) return;
  send("set cdaudio time format milliseconds wait");
  // A playing disc is moved with play so that it keeps playing, while a stopped or paused one is
  // only sought.
  send((playing() ? "play cdaudio from " : "seek cdaudio to ") + n(ms));
  send("set cdaudio time format tmsf");
}

void CdAudio::setTrackPosition(std::int32_t ms) {
  if (!present()) return;
  const std::int32_t t = track();
  if (t <= 0) return;
  // The milliseconds are split into minutes and seconds within the current track, so 125000 on
  // track 2 gives "2:2:5".
  const std::string p = n(t) + ":" + n(ms / 60000) + ":" + n(ms % 60000 / 1000);
  send("set cdaudio time format tmsf wait");
  send((playing() ? "play cdaudio from " : "seek cdaudio to ") + p);
  send("set cdaudio time format tmsf");
}

void CdAudio::openDoor() {
  open();
  send("set cdaudio door open");
}
void CdAudio::closeDoor() {
  open();
  send("set cdaudio door closed");
}

// Unlike the CD operations, a game's own command keeps up to 254 characters of the answer.
std::string CdAudio::command(std::string_view text) { return commands_.send(text).substr(0, kCommandAnswerLength); }

}  // namespace tessaly::sound
