#pragma once
// The failures of the job-code bridge. They never leave the bridge: every
// operation catches them and answers false or an empty buffer, so their texts
// are there only for whoever steps through the code.

#include <stdexcept>

namespace jobcode {

class JobCodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace jobcode
