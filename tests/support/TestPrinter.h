#pragma once
// The printer that make_test_printer installs in the test prefix (ctest
// fixture "printer"); test programs that require that fixture may open it.

namespace testing_support {

inline constexpr const wchar_t* kTestDriverName = L"StampSheet Test Driver";
inline constexpr const wchar_t* kTestPrinterName = L"StampSheet Test Printer";

}  // namespace testing_support
