// The CD drive through the Linux CD-ROM interface: the drive plays audio tracks itself.
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/CdDrive.h"

namespace tessaly::platform {

namespace {

// Turns a minute:second:frame address into a frame count: (minute × 60 + second) seconds at
// kCdFramesPerSecond, plus the frame.
std::int32_t framesOf(const cdrom_msf0& msf) {
  return (msf.minute * 60 + msf.second) * kCdFramesPerSecond + msf.frame;
}

// Owns the device descriptor and closes it on destruction.
class LinuxCdDrive final : public CdDrive {
 public:
  explicit LinuxCdDrive(int fd) : fd_(fd) {}
  ~LinuxCdDrive() override { ::close(fd_); }

  // Gives nothing unless the drive reports a disc and a table of contents with a valid track
  // range. Track starts run from the first track to the last, and the end is the lead-out's start.
  std::optional<Disc> disc() override {
    if (::ioctl(fd_, CDROM_DRIVE_STATUS, CDSL_CURRENT) != CDS_DISC_OK) return std::nullopt;
    cdrom_tochdr header{};
    if (::ioctl(fd_, CDROMREADTOCHDR, &header) != 0 || header.cdth_trk1 < header.cdth_trk0)
      return std::nullopt;
    Disc d;
    d.firstTrack = header.cdth_trk0;
    for (int track = header.cdth_trk0; track <= header.cdth_trk1; ++track)
      d.trackStarts.push_back(start(track));
    d.end = start(CDROM_LEADOUT);
    return d;
  }

  Mode mode() override {
    // An open tray gives Open, and any status other than a disc in place gives NoDisc. Only then
    // is the subchannel asked whether audio plays.
    switch (::ioctl(fd_, CDROM_DRIVE_STATUS, CDSL_CURRENT)) {
      case CDS_TRAY_OPEN:
        return Mode::Open;
      case CDS_DISC_OK:
        break;
      default:
        return Mode::NoDisc;
    }
    cdrom_subchnl sub = subchannel();
    if (sub.cdsc_audiostatus == CDROM_AUDIO_PLAY) return Mode::Playing;
    if (sub.cdsc_audiostatus == CDROM_AUDIO_PAUSED) return Mode::Paused;
    // This is also the answer when the subchannel cannot be read, because subchannel then reports
    // no audio status.
    return Mode::Stopped;
  }

  // The absolute address on the disc. A failed subchannel read leaves it zeroed, so the result is
  // 0.
  std::int32_t position() override { return framesOf(subchannel().cdsc_absaddr.msf); }

  void play(std::int32_t from, std::int32_t to) override {
    cdrom_msf range{};
    split(from, range.cdmsf_min0, range.cdmsf_sec0, range.cdmsf_frame0);
    // `to` counts as one past the last frame, so the end address sent is to - 1. The ioctl's
    // result is not checked.
    split(to - 1, range.cdmsf_min1, range.cdmsf_sec1, range.cdmsf_frame1);
    ::ioctl(fd_, CDROMPLAYMSF, &range);
  }
  // These drive commands ignore the ioctl results.
  void pause() override { ::ioctl(fd_, CDROMPAUSE); }
  void resume() override { ::ioctl(fd_, CDROMRESUME); }
  void stop() override { ::ioctl(fd_, CDROMSTOP); }
  void openDoor() override { ::ioctl(fd_, CDROMEJECT); }
  void closeDoor() override { ::ioctl(fd_, CDROMCLOSETRAY); }

 private:
  // A track's start in frames, or 0 when its table entry cannot be read.
  std::int32_t start(int track) {
    cdrom_tocentry entry{};
    entry.cdte_track = static_cast<__u8>(track);
    entry.cdte_format = CDROM_MSF;
    if (::ioctl(fd_, CDROMREADTOCENTRY, &entry) != 0) return 0;
    return framesOf(entry.cdte_addr.msf);
  }
  cdrom_subchnl subchannel() {
    cdrom_subchnl sub{};
    sub.cdsc_format = CDROM_MSF;
    if (::ioctl(fd_, CDROMSUBCHNL, &sub) != 0) sub.cdsc_audiostatus = CDROM_AUDIO_NO_STATUS;
    return sub;
  }
  // Negative counts clamp to 0. The minute is cast to 8 bits, so very large counts wrap.
  static void split(std::int32_t frames, __u8& minute, __u8& second, __u8& frame) {
    if (frames < 0) frames = 0;
    minute = static_cast<__u8>(frames / (60 * kCdFramesPerSecond));
    second = static_cast<__u8>(frames / kCdFramesPerSecond % 60);
    frame = static_cast<__u8>(frames % kCdFramesPerSecond);
  }

  int fd_;
};

}  // namespace

std::unique_ptr<CdDrive> openCdDrive() {
  // The devices are tried in this order. The result is nullptr when neither opens.
  for (const char* device : {"/dev/cdrom", "/dev/sr0"}) {
    // Non-blocking, so that an empty drive or an open tray still opens.
    const int fd = ::open(device, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return std::make_unique<LinuxCdDrive>(fd);
  }
  return nullptr;
}

}  // namespace tessaly::platform
