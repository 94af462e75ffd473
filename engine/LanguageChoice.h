// Which language a document is in, from its file name and its first line.
// The order: a table of whole file names (Makefile, CMakeLists.txt, .bashrc
// ...), then the extension table, then line 1 (an XML declaration or
// namespace, or a script's "#!" line).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The extension of a file name (from the last dot after the last "/"),
// lower-cased; its first four characters after the dot, padded with blanks,
// read as a little-endian 32-bit integer.
int32_t ExtensionCode(const std::string& fileName);
// The language name the extension table gives for a code; empty when none.
std::string LanguageForExtensionCode(int32_t code);
// The language the file-name table gives for the file's last path component
// (exact names such as "Makefile", and "Dockerfile.<anything>"); empty when
// none.
std::string LanguageForBaseName(const std::string& fileName);
// The file-name table, else the extension table; empty when neither knows
// the name.
std::string LanguageForFileName(const std::string& fileName);
// The language line 1 tells: "XML" for an XML declaration at its start or
// an xmlns="..." attribute, the interpreter's language for a "#!" line
// (#!/bin/sh, #!/usr/bin/env python3 ...), the language an Emacs mode line
// names ("// <array> -*- C++ -*-", "# -*- mode: python; coding: utf-8 -*-");
// empty otherwise. firstLine is
// line 1 trimmed of blanks and control characters, lower-cased.
std::string LanguageForFirstLine(std::string_view firstLine);

}  // namespace qm
