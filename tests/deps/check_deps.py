#!/usr/bin/env python3
"""Checks that scripts/install-deps installs every Debian package the build relies on.

A CMake package the build found is an entry NAME_DIR of type PATH in the build's CMakeCache.txt
that points to a directory holding NAME's config file. A pkg-config module the build found
(pkg_check_modules) is a PREFIX_MODULE_NAME entry of a checked prefix: its .pc file, as pkg-config
finds it, and each library file the module links (the pkgcfg_lib_PREFIX_* entries) are checked
the same way. The Debian package owning each such file (dpkg -S) must be named by `install-deps --list` or be pulled in by a named package: the
closure over Depends and Pre-Depends of the installed packages, where a dependency on a virtual
package is met by the installed packages that provide it, and of alternatives ("a | b") the
first one that is installed counts, as apt would install it on a fresh machine.

  check_deps.py --cache CMakeCache.txt --install-deps scripts/install-deps
      exit 0 when every package is covered, 1 (with the list of the others) otherwise.
  check_deps.py ... --self-check PKG
      runs the check with PKG taken off the list; exit 0 only when the check then reports PKG,
      so that the check is shown to be able to fail.
"""

import argparse
import os
import re
import subprocess
import sys


def read_list(install_deps):
    out = subprocess.run([install_deps, "--list"], check=True, capture_output=True, text=True)
    return [line.strip() for line in out.stdout.splitlines() if line.strip()]


def found_package_dirs(cache, skip_roots):
    """(entry, directory, config file) for each CMake config package in the cache."""
    entry = re.compile(r"^([A-Za-z0-9_.+-]+)_DIR:PATH=(.*)$")
    found = []
    with open(cache, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = entry.match(line.rstrip("\n"))
            if not m:
                continue
            name, path = m.group(1), m.group(2)
            if not os.path.isdir(path):
                continue
            real = os.path.realpath(path)
            if any(real == r or real.startswith(r + os.sep) for r in skip_roots):
                continue
            configs = [c for c in (name + "Config.cmake", name.lower() + "-config.cmake")
                       if os.path.isfile(os.path.join(path, c))]
            if not configs:
                continue  # a find-module result (an include folder), not a config package
            found.append((name + "_DIR", path, os.path.join(path, configs[0])))
    return found


def found_pkg_config_files(cache, skip_roots):
    """(entry, module or library, file) for each pkg-config module the build found: its .pc
    file and the library files it links."""
    entries = {}
    with open(cache, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"^([A-Za-z0-9_.+-]+):[A-Z]+=(.*)$", line.rstrip("\n"))
            if m:
                entries[m.group(1)] = m.group(2)
    found = []
    for key, value in entries.items():
        if not key.startswith("__pkg_config_checked_") or value != "1":
            continue
        prefix = key[len("__pkg_config_checked_"):]
        if entries.get(prefix + "_FOUND") != "1":
            continue
        for module in filter(None, entries.get(prefix + "_MODULE_NAME", "").split(";")):
            out = subprocess.run(["pkg-config", "--path", module], capture_output=True, text=True)
            pc = out.stdout.strip()
            if out.returncode != 0 or not pc:
                found.append((prefix + "_MODULE_NAME", module, None))
            else:
                found.append((prefix + "_MODULE_NAME", module, pc))
    for key, value in entries.items():
        if key.startswith("pkgcfg_lib_") and not key.endswith("-ADVANCED") and \
                os.path.isfile(value):
            real = os.path.realpath(value)
            if any(real == r or real.startswith(r + os.sep) for r in skip_roots):
                continue
            found.append((key, value, value))
    return found


def owners(files):
    """file -> list of owning package names (architecture qualifiers removed)."""
    result = {f: [] for f in files}
    if not files:
        return result
    out = subprocess.run(["dpkg", "-S"] + files, capture_output=True, text=True)
    for line in out.stdout.splitlines():
        if ": " not in line:
            continue
        pkgs, path = line.split(": ", 1)
        if path in result:
            result[path] = [p.strip().split(":")[0] for p in pkgs.split(",")]
    return result


def installed_database():
    """name -> (dependency groups, provided names) of every installed package."""
    fmt = "${Package}\t${db:Status-Abbrev}\t${Depends}\t${Pre-Depends}\t${Provides}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f=" + fmt], check=True, capture_output=True,
                         text=True)
    db = {}
    provided_by = {}
    for line in out.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) != 5 or not fields[1].startswith("ii"):
            continue
        name, _, depends, pre, provides = fields
        groups = []
        for text in (depends, pre):
            for group in text.split(","):
                alts = [bare_name(a) for a in group.split("|") if bare_name(a)]
                if alts:
                    groups.append(alts)
        db.setdefault(name, ([], set()))[0].extend(groups)
        for p in provides.split(","):
            p = bare_name(p)
            if p:
                db[name][1].add(p)
                provided_by.setdefault(p, set()).add(name)
    return db, provided_by


def bare_name(text):
    """'libfoo:any (>= 1.2)' -> 'libfoo'."""
    text = text.strip()
    text = re.sub(r"\(.*?\)", "", text).strip()
    return text.split(":")[0].strip()


def closure(roots, db, provided_by):
    """Every installed package that installing the roots installs."""
    def meet(name):
        if name in db:
            return {name}
        return set(provided_by.get(name, ()))

    seen = set()
    todo = []
    for r in roots:
        todo.extend(meet(r) or {r})
    while todo:
        p = todo.pop()
        if p in seen:
            continue
        seen.add(p)
        for alts in db.get(p, ([], set()))[0]:
            for a in alts:
                met = meet(a)
                if met:
                    todo.extend(met)
                    break
    return seen


def check(packages, cache, skip_roots):
    """The problems found: one text per CMake package that the list does not cover."""
    db, provided_by = installed_database()
    covered = closure(packages, db, provided_by)
    found = found_package_dirs(cache, skip_roots) + found_pkg_config_files(cache, skip_roots)
    owner = owners([cfg for _, _, cfg in found if cfg])
    problems = []
    for entry, path, cfg in found:
        if cfg is None:
            problems.append((None, f"{entry}={path}: pkg-config no longer finds the module"))
            continue
        pkgs = owner.get(cfg, [])
        if not pkgs:
            problems.append((None, f"{entry}={path}: {cfg} belongs to no Debian package"))
        elif not any(p in covered for p in pkgs):
            problems.append((pkgs[0], f"{entry}={path}: package {', '.join(pkgs)} is neither "
                                      f"listed in install-deps nor pulled in by a listed one"))
    return found, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cache", required=True, help="the build's CMakeCache.txt")
    ap.add_argument("--install-deps", required=True, help="scripts/install-deps")
    ap.add_argument("--skip", action="append", default=[],
                    help="a folder (the build or source tree) whose packages are not checked")
    ap.add_argument("--self-check", metavar="PKG",
                    help="take PKG off the list and succeed only when the check reports it")
    args = ap.parse_args()

    packages = read_list(args.install_deps)
    skip_roots = [os.path.realpath(s) for s in args.skip]
    if args.self_check:
        if args.self_check not in packages:
            print(f"self-check: {args.self_check} is not on the install-deps list")
            return 1
        packages = [p for p in packages if p != args.self_check]

    found, problems = check(packages, args.cache, skip_roots)
    if not found:
        print(f"no CMake package or pkg-config module found in {args.cache}")
        return 1
    for _, text in problems:
        print(text)
    if args.self_check:
        reported = [pkg for pkg, _ in problems]
        if args.self_check in reported:
            print(f"self-check: without {args.self_check} the check fails, as it should")
            return 0
        print(f"self-check: the check did not report {args.self_check}")
        return 1
    if problems:
        return 1
    print(f"{len(found)} CMake packages and pkg-config files, all installed by install-deps")
    return 0


if __name__ == "__main__":
    sys.exit(main())
