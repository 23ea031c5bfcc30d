/*
 * Allocates the shared byte blocks behind RString. Each block holds a reference count, a size and
 * the bytes followed by a NUL, and empty results allocate nothing.
 */
#include "script/RString.h"

#include <new>
#include <stdexcept>

namespace tessaly::script {

RString::Rep* RString::allocate(std::size_t size) {
  // The size must fit the 32-bit size field, and the extra byte holds the terminating NUL.
  if (size > 0x7FFFFFFFu) throw std::length_error("string too long");
  auto* rep = static_cast<Rep*>(::operator new(offsetof(Rep, bytes) + size + 1));
  rep->refs = 1;
  rep->size = static_cast<std::uint32_t>(size);
  rep->bytes[size] = '\0';
  return rep;
}

RString::Rep* RString::make(const char* bytes, std::size_t size) {
  if (size == 0) return nullptr;
  Rep* rep = allocate(size);
  std::memcpy(rep->bytes, bytes, size);
  return rep;
}

RString RString::concat(std::string_view a, std::string_view b) {
  RString out;
  if (a.size() + b.size() == 0) return out;
  out.rep_ = allocate(a.size() + b.size());
  if (!a.empty()) std::memcpy(out.rep_->bytes, a.data(), a.size());
  if (!b.empty()) std::memcpy(out.rep_->bytes + a.size(), b.data(), b.size());
  return out;
}

}  // namespace tessaly::script
