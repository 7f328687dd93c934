#pragma once
// The pages of the sign-in dialog, in their order.
enum class LoginPageType { mainLogin, emailLogin, register_, forget };
