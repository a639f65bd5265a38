#pragma once

namespace platform {

// Opens each of standard input, output and error that the program was
// started without on the null device, read-only, so that what the program
// and the toolkit write there goes nowhere: a descriptor left free would be
// the next one opened, the display's connection or a file, and a message
// meant for standard error would be written into it. Called first of all,
// before anything opens a file. Windows hands a program without a console
// no such descriptors to take.
void OpenMissingStandardDescriptors();

}  // namespace platform
