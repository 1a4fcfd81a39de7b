#pragma once

#include "platform/localtext.h"

// Texts that the host and the editor both show.
namespace qir {

// The title of error messages.
extern const LocalText kErrorTitle;
// The display shows fewer than 16 bits per pixel: the program ends.
extern const LocalText kColourDepthText;

} // namespace qir
