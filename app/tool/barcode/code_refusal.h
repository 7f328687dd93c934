#pragma once
// The drawing library's reasons for refusing a code, in the user's language.
#include <QString>

namespace CodeRefusal {

// The reason behind the library's exception text `what`; a text it does not know is given as a
// general refusal with the library's own words last.
QString ofLibrary(const char* what);

} // namespace CodeRefusal
