#pragma once
// What a test reads before it can check anything: the value, or an empty one with the
// reader's reason recorded as a failure, so one bad file fails its tests instead of
// stopping the whole run.
#include <gtest/gtest.h>

#include <expected>
#include <string>
#include <string_view>
#include <utility>

namespace kumiro::support {

template <class T>
T value_or_failure(std::expected<T, std::string> read, std::string_view what = {}) {
    if (read) return std::move(*read);
    ADD_FAILURE() << what << (what.empty() ? "" : ": ") << read.error();
    return T{};
}

}  // namespace kumiro::support
