// A small number for each C++ type that asks for one, so that a table can be
// looked up by type with an index instead of comparing type names (which is
// what std::type_index does: a string compare or hash per lookup).
//
// The numbers are handed out in the order types first ask, counting from 0,
// and are the same for every engine in the process; nothing else is kept.
#pragma once

#include <atomic>
#include <cstddef>

namespace hh {

namespace detail {
inline std::atomic<size_t> nextTypeSlot{0};
}

template <class T>
size_t typeSlot() {
    static const size_t slot = detail::nextTypeSlot.fetch_add(1);
    return slot;
}

}  // namespace hh
