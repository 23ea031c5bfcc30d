#pragma once
// Helpers of the record tests: hand-laid bytes, so the tests pin the stored order rather than
// trusting the writer, and the read and write of one record.
#include <gtest/gtest.h>

#include <string_view>

#include "base/CStream.h"

namespace tessaly::format::testing {

struct Fixture {
  base::CStream s;
  Fixture& i(std::initializer_list<std::int32_t> words) {
    for (std::int32_t w : words) s.WriteInteger(w);
    return *this;
  }
  Fixture& str(std::string_view text) {
    s.WriteString(text);
    return *this;
  }
  Fixture& real(double v) {
    s.WriteReal(v);
    return *this;
  }
  Fixture& block(const base::Bytes& bytes) {
    s.WriteBlock(bytes);
    return *this;
  }
  Fixture& add(const base::Bytes& bytes) {
    s.WriteBytes(bytes);
    return *this;
  }
  base::Bytes bytes() const { return s.bytes(); }
};

template <class R>
base::Bytes written(const R& record) {
  base::CStream s;
  write(s, record);
  return s.bytes();
}

template <class R>
R readAll(const base::Bytes& bytes) {
  base::CStream s(bytes);
  R record;
  read(s, record);
  EXPECT_TRUE(s.atEnd()) << "the record left " << s.remaining() << " bytes unread";
  return record;
}

}  // namespace tessaly::format::testing
