#pragma once
// Private helpers of the serial device layer.
namespace platform::serial_detail {

// Sets input and output rate to `rate` through termios2/BOTHER; false when
// the device refuses it.
bool SetArbitraryRate(int fd, unsigned rate);
// The output rate the kernel reports through termios2; 0 on error.
unsigned GetRate(int fd);

}  // namespace platform::serial_detail
