// The few C++20 library parts the game uses that the browser build's C++ library (emscripten
// 3.1.6, libc++ 13) lacks, given to every C++ file of that build (-include). Each stands in
// only where that library has none of its own.
#pragma once

#ifdef __cplusplus

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#ifndef __cpp_lib_jthread
namespace std {
// A thread that joins when it goes, without stop tokens (which nothing here asks for).
class jthread {
 public:
  jthread() noexcept = default;
  template <class Function, class... Arguments>
  explicit jthread(Function&& function, Arguments&&... arguments)
      : thread_(std::forward<Function>(function), std::forward<Arguments>(arguments)...) {}
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    if (this != &other) {
      join_if_joinable();
      thread_ = std::move(other.thread_);
    }
    return *this;
  }
  ~jthread() { join_if_joinable(); }
  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }
  void detach() { thread_.detach(); }
  thread::id get_id() const noexcept { return thread_.get_id(); }

 private:
  void join_if_joinable() {
    if (thread_.joinable()) thread_.join();
  }
  thread thread_;
};
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
namespace std {
// Decimal text to double, fixed or general (with an exponent) as std::from_chars reads it: the
// longest such prefix, no sign but '-', no hex, inf or nan; strtod does the rounding (the
// browser's C locale is always "C").
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  const char* at = first;
  const auto digits = [&] {
    const char* start = at;
    while (at != last && *at >= '0' && *at <= '9') ++at;
    return at != start;
  };
  if (at != last && *at == '-') ++at;
  bool any = digits();
  if (at != last && *at == '.') {
    ++at;
    any = digits() || any;
  }
  if (!any) return {first, errc::invalid_argument};
  if (format != chars_format::fixed && at != last && (*at == 'e' || *at == 'E')) {
    const char* mark = at++;
    if (at != last && (*at == '+' || *at == '-')) ++at;
    if (!digits()) at = mark;
  }
  const string text(first, at);
  errno = 0;
  const double parsed = strtod(text.c_str(), nullptr);
  if (errno == ERANGE) return {at, errc::result_out_of_range};
  value = parsed;
  return {at, errc()};
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

inline constexpr auto count_if = []<class Range, class Predicate>(Range&& range,
                                                                  Predicate predicate) {
  return std::count_if(std::begin(range), std::end(range), predicate);
};

inline constexpr auto find_if = []<class Range, class Predicate>(Range&& range,
                                                                 Predicate predicate) {
  return std::find_if(std::begin(range), std::end(range), predicate);
};

// The smallest element by `less` of the projected values, as std::ranges::min_element.
inline constexpr auto min_element =
    []<class Range, class Less = std::less<>, class Projection = std::identity>(
        Range && range, Less less = {}, Projection projection = {}) {
  return std::min_element(
      std::begin(range), std::end(range), [&](const auto& left, const auto& right) {
        return std::invoke(less, std::invoke(projection, left), std::invoke(projection, right));
      });
};

}  // namespace std::ranges
#endif

#endif
