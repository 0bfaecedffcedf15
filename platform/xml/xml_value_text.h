// Text forms of the values the XML document service stores: numbers in the "C" form whatever
// the process locale is, names checked before they reach a document, strings copied into the
// callers' fixed buffers.
#pragma once

#include <string>
#include <string_view>

namespace castflow::xml {

// Decimal text of an int.
std::string FormatInt(int value);
// The shortest text that reads back as exactly the same double ("0.1", "1e+300", "nan").
std::string FormatDouble(double value);

// The whole text (blanks around it allowed, a leading '+' allowed) as an int or a double;
// false, with `value` untouched, for anything else or a number out of range.
bool ParseInt(std::string_view text, int& value);
bool ParseDouble(std::string_view text, double& value);

// True when text is an XML name (an element or attribute name a parser accepts).
bool IsXmlName(const char* text);

// Copies text into buffer[size], cut at a UTF-8 character boundary so that at most size - 1
// bytes are copied, and terminates it. Does nothing when buffer is null or size < 1.
void CopyToBuffer(std::string_view text, char* buffer, int size);

}  // namespace castflow::xml
