#pragma once
// The serial port, the port list and the port check of the system the program runs on: Qt
// SerialPort on Linux and other POSIX systems, the Win32 adapters on Windows.
#include "seams/PortLister.h"
#include "seams/SerialPort.h"

#include <memory>
#include <string>

namespace vireo
{

std::unique_ptr<SerialPort> makeSystemSerialPort();
std::unique_ptr<PortLister> makeSystemPortLister();

// Why the port cannot be opened (no permission, held by another program, gone), with the
// group that may open it where that helps; empty when it can be opened.
std::string describePortProblem(const std::string &portName);

} // namespace vireo
