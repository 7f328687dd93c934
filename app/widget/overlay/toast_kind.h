#pragma once
// What a toast is to the user. Plain toasts (a result, a service error) may lie over one
// another. A notice is the program's own word on something it did or could not do (folders moved
// aside, a check that failed): it waits until the toasts before it have gone, and toasts after it
// wait until it has gone, so that nothing lies over it while it is read.
enum class ToastKind { plain, notice };
