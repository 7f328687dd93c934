#pragma once
// The messenger to the host program, set once by the entry point.
#include "engine/binary_messenger.h"

#include <memory>

// The messenger the host handed to the entry point; a messenger that answers every message
// with "not implemented" until then.
engine::BinaryMessenger& hostMessenger();
void setHostMessenger(std::unique_ptr<engine::BinaryMessenger> messenger);
