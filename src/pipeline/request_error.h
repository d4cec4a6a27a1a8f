#pragma once
// A request that cannot be carried out: a wrong word on a command line or on a line of a
// worksheet file. The message is the one line the user sees, without the program's name or
// the line's place, which the reader of the words adds.

#include <string>

namespace tonvera {

struct RequestError {
    std::string message;
};

} // namespace tonvera
