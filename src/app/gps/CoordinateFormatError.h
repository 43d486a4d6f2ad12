#pragma once

#include <stdexcept>
#include <string>

// A coordinate text that matches none of the accepted patterns.
class CoordinateFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
