#pragma once
// The product's name, version and the maker's web address, as the dialogs show them.

namespace velquor {

constexpr char kProductName[] = "Velquor";
constexpr char kProductVersion[] = "1.30";
// The maker's home page: the main dialog's link label shows it and opens it.
constexpr char kMakerWebAddress[] = "www.corvendale.example";

}  // namespace velquor
