#pragma once

#include "platform/Errors.h"

namespace platform {

// A misuse of an in-memory dataset or a problem with its data: unknown field,
// wrong state, bad filter, required value missing. The message names the
// dataset so that the user's message says where it happened.
class DataSetError : public Error
{
public:
    using Error::Error;
};

} // namespace platform
