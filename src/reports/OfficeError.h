#pragma once

#include "Errors.h"

// The office cannot be started, a document cannot be opened or stored, or a call into it
// failed; carries the office's own text where it gave one.
class EOfficeError : public EAppError {
    using EAppError::EAppError;
};
