#pragma once
// Access to tables of things numbered from 1 up, as designers number them (items s1..s62,
// buttons 1..78, labels 1..9): the number stays the one in the name, the offset stays here.

#include <cstddef>

namespace tonvera {

/// The entry of a table that holds numbered things from number 1 up, for `number`.
template <typename Table> constexpr auto& numbered(Table& table, int number) {
    return table[static_cast<std::size_t>(number - 1)];
}

} // namespace tonvera
