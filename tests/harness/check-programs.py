#!/usr/bin/env python3
"""check-programs.py: every outside program that our scripts call is named in
cmake/programs.txt, the package named there for it is one that `make deps`
installs, and the machine has the program. A script that starts calling a
new program without saying where it comes from fails here, not on the next
fresh machine. Prints "ok ..." or "not ok ..." per check.

The programs a shell script calls are the first words of its simple
commands (after assignments and the wrappers exec, env, timeout), minus
the shell's own builtins and the functions our scripts define; the Python
scripts' are the first items of the lists given to subprocess.
"""
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))

SHELL_WORDS = set("""
    . : [ [[ ]] alias break builtin case cd command continue coproc declare do done echo elif else
    esac eval exec exit export false fi for function getopts hash if in jobs kill let local mapfile
    printf pwd read readonly return select set shift source test then time trap true type ulimit
    umask unset until wait while { } ! ;;
""".split())
# Wrappers whose first non-option word is the program they run.
WRAPPERS = {"exec", "env", "timeout", "command"}
SEPARATORS = re.compile(r"\$\(|`|&&|\|\||;;|[;&|(){}\n]")
ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")
FUNCTION = re.compile(r"^\s*(?:function\s+)?([A-Za-z_][A-Za-z0-9_-]*)\s*\(\)", re.M)


def sources(matches):
    # Our own files: not the version control's, nor any build folder's (one
    # holds a CMakeCache.txt), wherever BUILD puts it.
    for folder, subfolders, files in os.walk(ROOT):
        subfolders[:] = sorted(name for name in subfolders if not name.startswith(".") and
                               not os.path.exists(os.path.join(folder, name, "CMakeCache.txt")))
        for name in sorted(files):
            if matches(name):
                yield os.path.join(folder, name)


def without_comments(text):
    # A "#" starts a comment at the start of a line or after a blank; "$#"
    # and "${#...}" are not comments, and neither is one inside quotes.
    lines = []
    for line in text.split("\n"):
        quote = None
        for i, ch in enumerate(line):
            if quote:
                if ch == quote:
                    quote = None
            elif ch in "'\"":
                quote = ch
            elif ch == "#" and (i == 0 or line[i - 1] in " \t"):
                line = line[:i]
                break
        lines.append(line)
    return "\n".join(lines)


def code_only(text, i=0, in_substitution=False):
    """The text with quoted data taken out: a quoted string becomes '' and
    the command substitutions inside double quotes are kept, each on a line
    of its own (they run commands too). Arithmetic becomes 0. Returns the
    text, and the index past the closing parenthesis for a substitution."""
    out = []
    depth = 0
    while i < len(text):
        if text.startswith("$((", i):
            end = text.find("))", i)
            out.append("0")
            i = len(text) if end < 0 else end + 2
        elif text.startswith("$(", i):
            inner, i = code_only(text, i + 2, True)
            out.append("$(" + inner + ")")
        elif text[i] == "\\":
            out.append(text[i:i + 2])
            i += 2
        elif text[i] == "'":
            end = text.find("'", i + 1)
            out.append("''")
            i = len(text) if end < 0 else end + 1
        elif text[i] == '"':
            out.append("''")
            i += 1
            while i < len(text) and text[i] != '"':
                if text.startswith("$((", i):
                    end = text.find("))", i)
                    i = len(text) if end < 0 else end + 2
                elif text.startswith("$(", i):
                    inner, i = code_only(text, i + 2, True)
                    out.append("\n" + inner + "\n")
                else:
                    i += 2 if text[i] == "\\" else 1
            i += 1
        elif in_substitution and text[i] == "(":
            depth += 1
            out.append("(")
            i += 1
        elif in_substitution and text[i] == ")":
            if depth == 0:
                return "".join(out), i + 1
            depth -= 1
            out.append(")")
            i += 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out), i


def first_words(shell_text):
    text = code_only(without_comments(shell_text))[0]
    text = re.sub(r"\\\n", " ", text)
    text = re.sub(r"[A-Za-z_][A-Za-z0-9_]*=\([^()]*\)", "", text)     # array values
    text = re.sub(r"\{[A-Za-z_][A-Za-z0-9_]*\}[<>]&?", "", text)       # redirections to {name}
    for command in SEPARATORS.split(text):
        words = command.split()
        while words and (ASSIGNMENT.match(words[0]) or words[0] in {"then", "do", "else", "elif", "if",
                                                                   "while", "until", "!", "time"}):
            words.pop(0)
        while len(words) > 1 and words[0] in WRAPPERS:
            wrapper = words.pop(0)
            yield wrapper
            while words and (words[0].startswith("-") or ASSIGNMENT.match(words[0])):
                words.pop(0)
                if wrapper == "timeout" and words and words[0].isdigit():
                    words.pop(0)  # an option's value: -k 10
            if wrapper == "timeout" and words:
                words.pop(0)  # the duration
        if words:
            yield words[0]


def makefile_shell(text):
    # The recipes (tab-indented lines, without their @ and -) and $(shell ...).
    # $(MAKE) is make itself; other references to make's variables are data.
    recipes = [re.sub(r"^\t[@-]*", "", line) for line in text.split("\n") if line.startswith("\t")]
    shells = re.findall(r"\$\(shell ([^)]*)\)", text)
    text = "\n".join(recipes + shells).replace("$(MAKE)", "make")
    while True:
        plain = re.sub(r"\$\([^()]*\)", "$x", text)
        if plain == text:
            return text
        text = plain


def called_programs():
    called = {}
    functions = set()
    shell_texts = []
    for path in sources(lambda name: name.endswith(".sh")):
        shell_texts.append((path, open(path).read()))
    for path in sources(lambda name: name == "Makefile"):
        shell_texts.append((path, makefile_shell(open(path).read())))
    for path, text in shell_texts:
        functions.update(FUNCTION.findall(text))
    for path, text in shell_texts:
        for word in first_words(text):
            called.setdefault(word, set()).add(os.path.relpath(path, ROOT))
    for path in sources(lambda name: name.endswith(".py")):
        for word in re.findall(r"subprocess\.\w+\(\s*\[\s*[\"']([^\"']+)[\"']", open(path).read()):
            called.setdefault(word, set()).add(os.path.relpath(path, ROOT))
    is_program = re.compile(r"^[A-Za-z][A-Za-z0-9_.+-]*$")
    return {word: paths for word, paths in called.items()
            if word not in SHELL_WORDS and word not in functions and is_program.match(word)}


def listed_programs():
    listed = {}
    for line in open(os.path.join(ROOT, "cmake", "programs.txt")):
        fields = line.split("#", 1)[0].split()
        if fields:
            listed[fields[0]] = fields[1] if len(fields) > 1 else ""
    return listed


def main():
    packages = set(subprocess.run(["bash", os.path.join(ROOT, "cmake", "deps.sh"), "--list"],
                                  stdout=subprocess.PIPE, text=True, check=True).stdout.split())
    listed = listed_programs()
    failed = 0

    def check(ok, description):
        nonlocal failed
        print(("ok " if ok else "not ok ") + description)
        failed += not ok

    called = called_programs()
    check(len(called) > 10, f"the scripts call {len(called)} outside programs")
    for program, paths in sorted(called.items()):
        check(program in listed, f"{program} (called by {', '.join(sorted(paths))}) is in cmake/programs.txt")
    for program, package in sorted(listed.items()):
        check(package in packages, f"{program}'s package {package or '(none)'} is one that make deps installs")
        check(shutil.which(program) is not None, f"{program} is on the PATH")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
