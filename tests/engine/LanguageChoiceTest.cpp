/*
 * Tests the choice of a language for a file, in three ways: by a four-character extension code, by
 * the whole file name, and by the file's first line. The `Code` helper builds each expected
 * extension code independently of the code under test. Table-driven cases are checked one by one,
 * and every failure message names the input that failed. The extension table is also counted, so
 * any row that is added or dropped shows up as a change in the total.
 */
#include "engine/LanguageChoice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qm {
namespace {

// The code of an extension written out: its four characters, blank-padded,
// little-endian.
int32_t Code(const char* four) {
  // Unused places stay blanks, so names shorter than four characters are padded, never
  // zero-filled.
  char bytes[4] = {' ', ' ', ' ', ' '};
  // At most four characters are copied, so "javascript" yields the code of "java"; no terminator
  // is needed because the copy is done by length.
  std::memcpy(bytes, four, std::min<size_t>(std::strlen(four), 4));
  uint32_t code = 0;
  // Walking from the last byte down and shifting left puts bytes[0] in the lowest byte, which is
  // the little-endian order.
  for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(code);
}

// Only the last dot of the last path component counts: "dir.d/README" has no extension, and a
// trailing dot gives an empty one. A leading dot still starts an extension, so ".profile" yields
// "prof".
TEST(ExtensionCode, LowerCasedFirstFourCharactersOfTheLastExtension) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"main.CPP", "cpp"},     {"x.phtml", "phtm"},      {"A.class", "clas"},   {"a.javascript", "java"},
      {"a.tar.GZ", "gz"},      {"dir/x.h", "h"},         {"dir.d/README", ""},  {"README", ""},
      {"name.", ""},           {"/a.b/c.Php4", "php4"},  {".profile", "prof"},
  };
  // clang-format on
  for (const auto& [name, extension] : cases) EXPECT_EQ(ExtensionCode(name), Code(extension)) << name;
  // Files without an extension compare against four blanks, not against zero.
  EXPECT_EQ(Code(""), 0x20202020);
}

// Each language lists its extensions separated by blanks, and every extension must map back to
// that language.
TEST(ExtensionCode, TheTableNamesFiftyCodesBeforeTheAddedLanguages) {
  // clang-format off
  const std::pair<const char*, const char*> table[] = {
      {"CandCPlusPlus", "c h cc hs c++ cpp hpp cxx hxx"}, {"Eiffel", "e"}, {"Fortran", "f f90 f77 ftn for"},
      {"ObjectPascal", "p pp inc dpr lpr pas"}, {"Ruby", "rb"}, {"VisualBasic", "vb frm bas vbpr"},
      {"Perl", "pl pm"}, {"CSharp", "cs cspr"}, {"JavaScript", "js"}, {"Python", "py"}, {"COBOL", "cob"},
      {"UNIXShellScript", "bsh"}, {"XML", "xml"}, {"BorlandForms", "dfm lfm"}, {"x86Assembly", "asm"},
      {"PHP", "php php3 php4 php5 phtm phps"}, {"MS-VBScript", "vbs"}, {"CascadingStyleSheet", "css"},
      {"InnoSetupScript", "iss"}, {"MS-DOS_Batch", "bat"}, {"Java", "java clas"},
  };
  // clang-format on
  int codes = 0;
  for (const auto& [language, extensions] : table) {
    std::string list = extensions;
    // The loop ends once `at` passes the end, after the last extension is taken.
    for (size_t at = 0; at < list.size();) {
      // When no blank is left, find returns npos; min clamps it to the string's length, so the
      // last extension runs to the end.
      const size_t blank = std::min(list.find(' ', at), list.size());
      const std::string extension = list.substr(at, blank - at);
      EXPECT_EQ(LanguageForExtensionCode(Code(extension.c_str())), language) << extension;
      ++codes;
      // Skipping the blank moves to the next extension's first character.
      at = blank + 1;
    }
  }
  // The count guards the table itself: a row added or lost changes it.
  EXPECT_EQ(codes, 50);
  // Codes close to listed ones ("htm" beside "phtm", "hs2" beside "hs") and unlisted ones all map
  // to the empty name.
  for (const char* none : {"", "htm", "html", "txt", "hs2", "rss"})
    EXPECT_EQ(LanguageForExtensionCode(Code(none)), "") << none;
}

// Whole names match only the last path component and are case-sensitive ("cmakelists.txt" is not
// matched), while extensions ignore case. "Makefile/notes.txt" is unmatched because the whole name
// is a folder and "txt" has no row.
TEST(LanguageChoice, AddedExtensionsFileNamesAndTheirOrder) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"src/main.rs", "Rust"},          {"cmd/x.go", "Go"},                 {"a.ts", "TypeScript"},
      {"a.mts", "TypeScript"},          {"a.tsx", "TSX"},                   {"a.jsx", "JSX"},
      {"b.kt", "Kotlin"},               {"b.kts", "Kotlin"},                {"App.swift", "Swift"},
      {"init.lua", "Lua"},              {"schema.SQL", "SQL"},              {"run.sh", "Shell"},
      {"x.bash", "Shell"},              {"x.zsh", "Shell"},                 {"rules.mk", "Makefile"},
      {"x.dockerfile", "Dockerfile"},   {"FindFoo.cmake", "CMake"},         {"README.md", "Markdown"},
      {"notes.markdown", "Markdown"},   {"ci.yml", "YAML"},                 {"ci.yaml", "YAML"},
      {"Cargo.toml", "TOML"},           {"package.json", "JSON"},           {"tsconfig.jsonc", "JSON"},
      // Whole names win over the extension, in any folder, and only as the last component.
      {"Makefile", "Makefile"},         {"a/b/GNUmakefile", "Makefile"},    {"Makefile.in", "Makefile"},
      {"Dockerfile", "Dockerfile"},     {"Dockerfile.dev", "Dockerfile"},   {"Containerfile", "Dockerfile"},
      {"x/CMakeLists.txt", "CMake"},    {"/home/u/.bashrc", "Shell"},       {".profile", "Shell"},
      {"Cargo.lock", "TOML"},           {"Gemfile", "Ruby"},                {".babelrc", "JSON"},
      // Shell start-up files and build recipes by name, and oh-my-zsh's themes.
      {".zshrc", "Shell"},              {"home/.zshenv", "Shell"},          {".zprofile", "Shell"},
      {".zlogout", "Shell"},            {".bash_profile", "Shell"},         {".bash_aliases", "Shell"},
      {".bash_logout", "Shell"},        {"arch/PKGBUILD", "Shell"},         {"alpine/APKBUILD", "Shell"},
      {"proj/.envrc", "Shell"},         {"robbyrussell.zsh-theme", "Shell"}, {"x.ZSH-THEME", "Shell"},
      {"Makefile/notes.txt", ""},       {"cmakelists.txt", ""},             {"Dockerfile.", ""},
      {"impl/parser.inl", "CandCPlusPlus"}, {"bits/random.tcc", "CandCPlusPlus"}, {"k.cu", "CandCPlusPlus"},
      {"m.cppm", "CandCPlusPlus"},
      // The long-standing rows are unchanged.
      {"x.bsh", "UNIXShellScript"},     {"x.vbs", "MS-VBScript"},           {"lib.hs", "CandCPlusPlus"},
  };
  // clang-format on
  for (const auto& [name, language] : cases) EXPECT_EQ(LanguageForFileName(name), language) << name;
}

// A "#!" counts only at the very start of the line. After `env`, options and assignments are
// skipped to reach the interpreter, and versioned names such as "python3.11" still match. A bare
// `env` or an unlisted interpreter gives no language. An Emacs mode line needs both "-*-" markers
// and a known mode, written either alone or as a "mode:" entry.
TEST(LanguageChoice, FirstLineNamesXmlTheScriptsInterpreterOrAnEmacsMode) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"<?xml version=\"1.0\"?>", "XML"},        {"<root xmlns=\"urn:x\">", "XML"},
      {"#!/bin/sh", "Shell"},                      {"#!/bin/bash -e", "Shell"},
      {"#! /usr/bin/zsh", "Shell"},                {"#!/usr/bin/env bash", "Shell"},
      {"#!/usr/bin/env -s bash -eu", "Shell"},     {"#!/usr/bin/env lc_all=c sh", "Shell"},
      {"#!/usr/bin/python3", "Python"},            {"#!/usr/bin/env python3.11", "Python"},
      {"#!/usr/bin/perl -w", "Perl"},              {"#!/usr/bin/env ruby", "Ruby"},
      {"#!/usr/bin/env node", "JavaScript"},       {"#!/usr/bin/lua5.4", "Lua"},
      {"#!/usr/bin/make -f", "Makefile"},          {"#!/usr/bin/env", ""},
      {"#!/usr/bin/awk -f", ""},                   {"#!", ""},
      {"# not a script", ""},                      {"see #!/bin/sh", ""},
      {"", ""},
      // Emacs mode lines: C++'s extension-less standard headers.
      {"// <array> -*- c++ -*-", "CandCPlusPlus"}, {"// -*- c++ -*- header.", "CandCPlusPlus"},
      {"# -*- mode: python; coding: utf-8 -*-", "Python"},
      {"/* -*- coding: utf-8; mode: c -*- */", "CandCPlusPlus"},
      {"# -*- coding: utf-8 -*-", ""},             {"-*- klingon -*-", ""},
      {"a -*- b", ""},
  };
  // clang-format on
  for (const auto& [line, language] : cases) EXPECT_EQ(LanguageForFirstLine(line), language) << line;
}

}  // namespace
}  // namespace qm
