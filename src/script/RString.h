#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tessaly::script {

// The longest string the runner builds (256 MiB): operators and functions that would make a
// longer one refuse, so a script cannot exhaust memory with one repetition.
inline constexpr std::uint64_t kMaxStringLength = std::uint64_t{1} << 28;

// An immutable byte string with a shared, non-atomic reference count: copying a script string
// copies a pointer, never the bytes. The runner is single-threaded, so no atomics are needed.
// The empty string holds no allocation at all.
class RString {
 public:
  RString() = default;
  RString(std::string_view text) : rep_(make(text.data(), text.size())) {}
  RString(const char* text) : RString(std::string_view(text)) {}
  RString(const std::string& text) : RString(std::string_view(text)) {}
  RString(const RString& other) : rep_(other.rep_) { retain(); }
  RString(RString&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
  RString& operator=(const RString& other) {
    if (rep_ != other.rep_) {
      other.retain();
      release();
      rep_ = other.rep_;
    }
    return *this;
  }
  RString& operator=(RString&& other) noexcept {
    if (this != &other) {
      release();
      rep_ = other.rep_;
      other.rep_ = nullptr;
    }
    return *this;
  }
  ~RString() { release(); }
  // Lets go of the bytes: the empty string.
  void reset() {
    release();
    rep_ = nullptr;
  }

  std::size_t size() const { return rep_ ? rep_->size : 0; }
  bool empty() const { return size() == 0; }
  const char* data() const { return rep_ ? rep_->bytes : ""; }
  std::string_view view() const { return {data(), size()}; }
  std::string str() const { return std::string(view()); }
  char operator[](std::size_t i) const { return rep_->bytes[i]; }

  static RString concat(std::string_view a, std::string_view b);

  friend bool operator==(const RString& a, const RString& b) { return a.rep_ == b.rep_ || a.view() == b.view(); }

 private:
  struct Rep {
    std::uint32_t refs;
    std::uint32_t size;
    char bytes[1];
  };
  static Rep* allocate(std::size_t size);
  static Rep* make(const char* bytes, std::size_t size);
  void retain() const {
    if (rep_) ++rep_->refs;
  }
  void release() {
    if (rep_ && --rep_->refs == 0) ::operator delete(rep_);
  }

  Rep* rep_ = nullptr;
};

}  // namespace tessaly::script
