#!/usr/bin/env python3
"""Turns the message catalogs (one JSON file per language) into C++ sources.

Every catalog must hold the keys of the key list, in its order, and nothing else; a catalog
may name keys it lacks in "absent". Format messages (keys marked "values=N") use {0}..{N-1}
for their values. The build stops with a clear message on any deviation, so a catalog that
compiles is a catalog that fits the contract.

Outputs, in the output folder:
  messages_<locale>.cpp  one catalog each
  messages_all.cpp       the list of all catalogs
  localize_accessors.h   one accessor per key, carrying the English text as its default
"""
import argparse
import json
import os
import re
import sys

KEY_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
LOCALE_RE = re.compile(r"^[a-z]{2,3}(_[A-Z][a-z]{3})?(_[A-Z]{2})?$")
PLACEHOLDER_RE = re.compile(r"\{(\d+)\}")
REFERENCE_LOCALE = "en"
# The one form of the page range, the same in every language.
PAGE_RANGE_KEY = "printHistoryPage"
PAGE_RANGE_FORM = "{0} - {1}({2})"
# Words that cannot name an accessor.
CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export",
    "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
    "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires",
    "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq", "emit", "signals", "slots", "foreach", "forever",
}


class CatalogError(Exception):
    pass


def read_keys(path):
    keys = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            key = parts[0]
            values = 0
            if len(parts) == 2 and parts[1].startswith("values="):
                values = int(parts[1][len("values="):])
                if values < 1:
                    raise CatalogError(f"{path}:{number}: a format message takes at least one value")
            elif len(parts) != 1:
                raise CatalogError(f"{path}:{number}: expected 'key' or 'key values=N'")
            if not KEY_RE.match(key) or key in CPP_KEYWORDS:
                raise CatalogError(f"{path}:{number}: '{key}' is not usable as a message key")
            if key in seen:
                raise CatalogError(f"{path}:{number}: '{key}' listed twice")
            if keys and utf16(keys[-1][0]) >= utf16(key):
                raise CatalogError(f"{path}:{number}: '{key}' is out of order")
            seen.add(key)
            keys.append((key, values))
    return keys


def utf16(text):
    return text.encode("utf-16-be")


def no_duplicates(pairs):
    result = {}
    for key, value in pairs:
        if key in result:
            raise CatalogError(f"key '{key}' appears twice")
        result[key] = value
    return result


def check_text(path, key, text, values):
    if not isinstance(text, str) or not text:
        raise CatalogError(f"{path}: '{key}' needs a non-empty text")
    if any(ch in text for ch in "\n\r\t") or any(ord(ch) < 0x20 for ch in text):
        raise CatalogError(f"{path}: '{key}' holds a line break, tab or control character")
    if values:
        found = sorted(int(n) for n in PLACEHOLDER_RE.findall(text))
        if found != list(range(values)):
            raise CatalogError(f"{path}: '{key}' must use each of {{0}}..{{{values - 1}}} once")
        if "{" in PLACEHOLDER_RE.sub("", text) or "}" in PLACEHOLDER_RE.sub("", text):
            raise CatalogError(f"{path}: '{key}' holds a stray brace")
        if key == PAGE_RANGE_KEY and text != PAGE_RANGE_FORM:
            raise CatalogError(f"{path}: '{key}' must be exactly '{PAGE_RANGE_FORM}'")


def read_catalog(path, keys):
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f, object_pairs_hook=lambda pairs: no_duplicates(pairs))
        except (ValueError, CatalogError) as error:
            raise CatalogError(f"{path}: {error}")
    locale = data.get("localeName")
    if not isinstance(locale, str) or not LOCALE_RE.match(locale):
        raise CatalogError(f"{path}: 'localeName' must be a locale name such as 'de' or 'zh_Hant'")
    if os.path.basename(path) != locale + ".json":
        raise CatalogError(f"{path}: the file must be named {locale}.json")
    absent = data.get("absent", [])
    messages = data.get("messages")
    if not isinstance(messages, dict):
        raise CatalogError(f"{path}: 'messages' must be an object")
    known = {key for key, _ in keys}
    for key in absent:
        if key not in known:
            raise CatalogError(f"{path}: absent key '{key}' is no key of the key list")
    if locale == REFERENCE_LOCALE and absent:
        raise CatalogError(f"{path}: the reference catalog must hold every key")
    expected = [(key, values) for key, values in keys if key not in absent]
    given = list(messages.keys())
    for key in given:
        if key not in known:
            raise CatalogError(f"{path}: '{key}' is no key of the key list")
        if key in absent:
            raise CatalogError(f"{path}: '{key}' is listed as absent but present")
    if given != [key for key, _ in expected]:
        missing = [key for key, _ in expected if key not in messages]
        if missing:
            raise CatalogError(f"{path}: missing keys: {', '.join(missing)}")
        for index, (key, _) in enumerate(expected):
            if given[index] != key:
                raise CatalogError(f"{path}: '{given[index]}' stands where '{key}' belongs")
    entries = []
    for key, values in expected:
        check_text(path, key, messages[key], values)
        entries.append((key, messages[key], values))
    return locale, entries


def cpp_string(text):
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif ch == "?":
            out.append("\\?")  # no trigraphs
        else:
            out.append(ch)
    return 'u"' + "".join(out) + '"'


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


HEADER = "// Generated by gen_messages.py from {source}. Do not edit; edit the catalog.\n"


def catalog_source(locale, entries, source):
    lines = [HEADER.format(source=source), '#include "generated/intl/catalog_source.h"', "",
             "#include <iterator>", "", "namespace intl {", "namespace {", "",
             "const CatalogEntry kEntries[] = {"]
    for key, text, values in entries:
        lines.append(f"    {{{cpp_string(key)}, {cpp_string(text)}, {values}}},")
    lines += ["};", "", "} // namespace", "",
              f"extern const CatalogSource messages_{locale};",
              f"const CatalogSource messages_{locale}{{{cpp_string(locale)}, kEntries, std::size(kEntries)}};",
              "", "} // namespace intl", ""]
    return "\n".join(lines)


def all_source(locales):
    lines = [HEADER.format(source="the catalogs"), '#include "generated/intl/catalog_source.h"', "",
             "#include <array>", "", "namespace intl {", ""]
    for locale in locales:
        lines.append(f"extern const CatalogSource messages_{locale};")
    lines += ["", "std::span<const CatalogSource* const> allCatalogSources()", "{",
              f"    static const std::array<const CatalogSource*, {len(locales)}> sources{{"]
    for locale in locales:
        lines.append(f"        &messages_{locale},")
    lines += ["    };", "    return sources;", "}", "", "} // namespace intl", ""]
    return "\n".join(lines)


def accessors_header(entries, source):
    lines = [HEADER.format(source=source).rstrip("\n"),
             "// One accessor per message key, named like the key, with the English text as the",
             "// default shown when the current catalog lacks the key. Format accessors take their",
             "// values in the catalog's order.",
             "#pragma once", "", "#include <QString>", "#include <QVariant>", "",
             "template <typename Lookup>", "class LocalizeAccessors {", "public:"]
    for key, text, values in entries:
        if values == 0:
            lines.append(f"    QString {key}() const {{ return Lookup::simpleMessage({cpp_string(key)}, {cpp_string(text)}); }}")
        else:
            params = ", ".join(f"const QVariant& v{i}" for i in range(values))
            args = ", ".join(f"v{i}" for i in range(values))
            lines.append(f"    QString {key}({params}) const")
            lines.append(f"    {{")
            lines.append(f"        return Lookup::formatMessage({cpp_string(key)}, {cpp_string(text)}, {{{args}}});")
            lines.append(f"    }}")
    lines += ["};", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keys", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp", required=True)
    parser.add_argument("catalogs", nargs="+")
    args = parser.parse_args()
    try:
        keys = read_keys(args.keys)
        catalogs = {}
        for path in args.catalogs:
            locale, entries = read_catalog(path, keys)
            if locale in catalogs:
                raise CatalogError(f"{path}: a second catalog for '{locale}'")
            catalogs[locale] = (entries, os.path.basename(path))
        if REFERENCE_LOCALE not in catalogs:
            raise CatalogError(f"the reference catalog {REFERENCE_LOCALE}.json is missing")
    except CatalogError as error:
        print(f"gen_messages: {error}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for locale, (entries, source) in sorted(catalogs.items()):
        write_if_changed(os.path.join(args.out, f"messages_{locale}.cpp"), catalog_source(locale, entries, source))
    write_if_changed(os.path.join(args.out, "messages_all.cpp"), all_source(sorted(catalogs)))
    english, source = catalogs[REFERENCE_LOCALE]
    write_if_changed(os.path.join(args.out, "localize_accessors.h"), accessors_header(english, source))
    with open(args.stamp, "w", encoding="utf-8") as f:
        f.write(" ".join(sorted(catalogs)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
