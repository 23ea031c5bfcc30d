/*
 * Emulates the cdaudio command set on a platform CdDrive. Each command is split into words,
 * trailing "wait" and "notify" are dropped, and the command is dispatched on its verb. The current
 * time format decides how positionOf parses positions and how positionText and lengthText print
 * them; internally, positions are frames from the start of the disc. A seek stops the drive and
 * keeps its target in seekTo_, which status position reports and play starts from. Stop, or a play
 * that goes ahead, clears that target.
 */
#include "sound/CdDriveCommands.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <vector>

namespace tessaly::sound {

namespace {

using platform::kCdFramesPerSecond;

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  // "wait" and "notify" only say how to wait for the command; every command here is done at once.
  while (!words.empty() && (words.back() == "wait" || words.back() == "notify")) words.pop_back();
  return words;
}

// "a:b:c:d" as numbers, missing fields 0; none when a field is not a number.
// Minutes, seconds and frames from game text, from a start frame: computed in 64 bits, since the
// fields may be anything up to the 32-bit limit, and held within 32 bits for the later clamping.
std::int32_t framesOf(std::int32_t start, std::int32_t minutes, std::int32_t seconds, std::int32_t frames) {
  const std::int64_t total =
      std::int64_t{start} + (std::int64_t{minutes} * 60 + seconds) * kCdFramesPerSecond + frames;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

std::optional<std::vector<std::int32_t>> fieldsOf(std::string_view text, std::size_t count) {
  std::vector<std::int32_t> fields(count, 0);
  // Fields beyond the text stay 0, so "3" in tmsf means the start of track 3, and text with more
  // fields than count leaves the extra ones unread. An empty field between colons, as in "3::4",
  // fails.
  for (std::size_t i = 0; i < count && !text.empty(); ++i) {
    const std::size_t colon = std::min(text.find(':'), text.size());
    const std::string_view field = text.substr(0, colon);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), fields[i]);
    // A field that is not wholly a number, or that overflows 32 bits, makes the whole position
    // invalid.
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    text.remove_prefix(std::min(colon + 1, text.size()));
  }
  return fields;
}

std::string twoDigits(std::int32_t n) {
  char text[16];
  // Values below 10 get a leading zero; larger or negative values print as they are.
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(n));
  return text;
}

std::string minutesSecondsFrames(std::int32_t frames) {
  return twoDigits(frames / (60 * kCdFramesPerSecond)) + ":" + twoDigits(frames / kCdFramesPerSecond % 60) +
         ":" + twoDigits(frames % kCdFramesPerSecond);
}

// The track holding `frames`, as an index into the disc's track starts.
std::size_t trackAt(const platform::CdDrive::Disc& disc, std::int32_t frames) {
  std::size_t i = 0;
  while (i + 1 < disc.trackStarts.size() && disc.trackStarts[i + 1] <= frames) ++i;
  return i;
}

}  // namespace

std::string CdDriveCommands::send(std::string_view command) {
  const std::vector<std::string_view> w = wordsOf(command);
  if (w.size() < 2 || w[1] != "cdaudio") return "";
  const std::string_view verb = w[0];
  const auto rest = [&](std::size_t from) {
    return from < w.size()
               ? std::string_view(w[from].data(), w.back().data() + w.back().size() - w[from].data())
               : std::string_view();
  };
  if (verb == "status") return status(rest(2));
  if (verb == "set" && w.size() >= 5 && w[2] == "time" && w[3] == "format") {
    if (w[4] == "tmsf")
      format_ = Format::Tmsf;
    else if (w[4] == "msf")
      format_ = Format::Msf;
    else if (w[4] == "ms" || w[4] == "milliseconds")
      format_ = Format::Milliseconds;
  } else if (verb == "set" && w.size() >= 4 && w[2] == "door") {
    if (w[3] == "open")
      drive_->openDoor();
    else if (w[3] == "closed")
      drive_->closeDoor();
  } else if (verb == "play") {
    std::string_view from, to;
    // Words after the device are read as key and value pairs, and any key other than "from" sets
    // the end. An odd trailing word is skipped.
    for (std::size_t i = 2; i + 1 < w.size(); i += 2) (w[i] == "from" ? from : to) = w[i + 1];
    play(from, to);
  } else if (verb == "pause") {
    drive_->pause();
  } else if (verb == "stop") {
    drive_->stop();
    seekTo_.reset();
  } else if (verb == "seek" && w.size() >= 4 && w[2] == "to") {
    if (const auto disc = drive_->disc()) {
      drive_->stop();
      // A seek needs a disc, and an unparsable target leaves seekTo_ empty after stopping.
      seekTo_ = positionOf(w[3], *disc);
    }
  }
  return "";
}

std::string CdDriveCommands::status(std::string_view what) {
  const std::optional<Disc> disc = drive_->disc();
  if (what == "media present") return disc ? "true" : "false";
  if (what == "mode") {
    switch (drive_->mode()) {
      case platform::CdDrive::Mode::Playing:
        return "playing";
      case platform::CdDrive::Mode::Paused:
        return "paused";
      case platform::CdDrive::Mode::Stopped:
        return "stopped";
      case platform::CdDrive::Mode::Open:
        return "open";
      case platform::CdDrive::Mode::NoDisc:
        break;
    }
    return "not ready";
  }
  if (!disc || disc->trackStarts.empty()) return "";
  const auto tracks = static_cast<std::int32_t>(disc->trackStarts.size());
  if (what == "number of tracks") return std::to_string(tracks);
  if (what == "current track") return std::to_string(disc->firstTrack + trackAt(*disc, drive_->position()));
  // A pending seek is reported as the position until play or stop clears it.
  if (what == "position") return positionText(seekTo_.value_or(drive_->position()), *disc);
  if (what == "length") return lengthText(disc->end - disc->trackStarts.front());
  if (what.starts_with("length track ")) {
    std::int32_t track = 0;
    const std::string_view number = what.substr(13);
    // A number that does not parse leaves track 0, which matches only a disc whose first track is
    // 0.
    std::from_chars(number.data(), number.data() + number.size(), track);
    const std::int32_t i = track - disc->firstTrack;
    if (i < 0 || i >= tracks) return "";
    // The last track ends at the disc's end.
    const std::int32_t end = i + 1 < tracks ? disc->trackStarts[static_cast<std::size_t>(i) + 1] : disc->end;
    return lengthText(end - disc->trackStarts[static_cast<std::size_t>(i)]);
  }
  return "";
}

void CdDriveCommands::play(std::string_view from, std::string_view to) {
  const std::optional<Disc> disc = drive_->disc();
  if (!disc || disc->trackStarts.empty()) return;
  // A bare play while paused, with no pending seek, resumes instead of restarting.
  if (from.empty() && to.empty() && !seekTo_ && drive_->mode() == platform::CdDrive::Mode::Paused) {
    drive_->resume();
    return;
  }
  // The start falls back from the given "from", to the pending seek, to the current position; an
  // unparsable "from" also falls back to the current position.
  std::optional<std::int32_t> start = from.empty() ? seekTo_ : positionOf(from, *disc);
  if (!start) start = drive_->position();
  std::optional<std::int32_t> end = to.empty() ? std::optional(disc->end) : positionOf(to, *disc);
  // An unparsable "to" cancels the play and keeps any pending seek.
  if (!end) return;
  seekTo_.reset();
  // The start is clamped to run from the first track's start to the disc end, and the end from 0
  // to the disc end.
  drive_->play(std::clamp(*start, disc->trackStarts.front(), disc->end), std::clamp(*end, 0, disc->end));
}

// A position in the current time format as frames from the start of the disc.
std::optional<std::int32_t> CdDriveCommands::positionOf(std::string_view text, const Disc& disc) const {
  switch (format_) {
    case Format::Milliseconds: {
      const auto ms = fieldsOf(text, 1);
      if (!ms) return std::nullopt;
      // Milliseconds count from the first track's start, so 2000 ms is that start plus 2 ×
      // kCdFramesPerSecond frames.
      return disc.trackStarts.front() +
             static_cast<std::int32_t>(std::int64_t{(*ms)[0]} * kCdFramesPerSecond / 1000);
    }
    case Format::Msf: {
      const auto f = fieldsOf(text, 3);
      if (!f) return std::nullopt;
      // Msf counts from frame 0 of the disc, not from the first track.
      return framesOf(0, (*f)[0], (*f)[1], (*f)[2]);
    }
    case Format::Tmsf:
      break;
  }
  const auto f = fieldsOf(text, 4);
  if (!f) return std::nullopt;
  const std::int32_t i = (*f)[0] - disc.firstTrack;
  if (i < 0 || i >= static_cast<std::int32_t>(disc.trackStarts.size())) return std::nullopt;
  // Tmsf offsets are within the named track, and a track not on the disc gives no position.
  return framesOf(disc.trackStarts[static_cast<std::size_t>(i)], (*f)[1], (*f)[2], (*f)[3]);
}

std::string CdDriveCommands::positionText(std::int32_t frames, const Disc& disc) const {
  switch (format_) {
    case Format::Milliseconds:
      return std::to_string(std::int64_t{frames - disc.trackStarts.front()} * 1000 / kCdFramesPerSecond);
    case Format::Msf:
      return minutesSecondsFrames(frames);
    case Format::Tmsf:
      break;
  }
  const std::size_t i = trackAt(disc, frames);
  return twoDigits(disc.firstTrack + static_cast<std::int32_t>(i)) + ":" +
         minutesSecondsFrames(std::max(0, frames - disc.trackStarts[i]));
}

std::string CdDriveCommands::lengthText(std::int32_t frames) const {
  if (format_ == Format::Milliseconds)
    return std::to_string(std::int64_t{frames} * 1000 / kCdFramesPerSecond);
  return minutesSecondsFrames(frames);
}

}  // namespace tessaly::sound
