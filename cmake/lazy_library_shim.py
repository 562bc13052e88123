#!/usr/bin/env python3
"""Writes the x86-64 assembly of a shared library's load-on-first-use shim.

For every function that the library exports, the shim defines a hidden function of the same name: a
trampoline that jumps through its slot once the slot holds the real function's address, and otherwise
goes to the shim's resolver. The resolver keeps every argument register, asks lazy_library_resolve
(platform/lazyload) to open the library by its soname and to look the function up into its slot, and
jumps on. A program that links the shim instead of the library no longer names the library: the
dynamic loader does not map it at start, and nothing of it is resident until the program calls it.

Data cannot be reached that way: the shim defines none of the library's variables, so a reference to
one is an undefined symbol when the program is linked, never a wrong address at run time. Code reads
such a variable through the function the library offers for it (gst_fraction_get_type() for
GST_TYPE_FRACTION).

The slots live in .bss and every address is relative to the code, so the shim adds no relocation for
the dynamic loader to apply at start. Each trampoline, its slot and its name sit in sections of their
own, which lets --gc-sections drop those of the functions a program never calls.
"""
import argparse
import re
import subprocess
import sys

FUNCTION_TYPES = {"T", "W", "i"}  # code, weak code, indirect functions
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_.]*$")


def soname_of(readelf, library):
    out = subprocess.run([readelf, "-d", "-W", library], capture_output=True, text=True, check=True).stdout
    match = re.search(r"\(SONAME\)\s+Library soname: \[([^\]]+)\]", out)
    if not match:
        sys.exit(f"lazy_library_shim: {library} has no soname")
    return match.group(1)


def exported_symbols(nm, library):
    """The functions among the library's defined dynamic symbols, sorted by name. A name exported
    under several versions counts once: the default version is the one an unversioned look-up finds."""
    out = subprocess.run([nm, "-D", "--defined-only", "-P", "--no-demangle", library],
                         capture_output=True, text=True, check=True).stdout
    functions = set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if "@" in name:
            base, _, version = name.partition("@")
            if not version.startswith("@"):
                continue  # an older, non-default version: nothing built today binds to it
            name = base
        if not IDENTIFIER.match(name):
            continue
        if kind in FUNCTION_TYPES:
            functions.add(name)
    return sorted(functions)


RESOLVER = """\
    .text
    .p2align 4
    .type .Lresolve, @function
.Lresolve:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    # The caller's arguments: integer registers and the vector count of a variadic call (%al), a
    # padding push that keeps %rsp 16-byte aligned for the call, then the eight vector argument
    # registers, their low 128 bits: the C interfaces that get shims pass no wider vector.
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    pushq %rax
    subq $128, %rsp
    movdqa %xmm0, 0(%rsp)
    movdqa %xmm1, 16(%rsp)
    movdqa %xmm2, 32(%rsp)
    movdqa %xmm3, 48(%rsp)
    movdqa %xmm4, 64(%rsp)
    movdqa %xmm5, 80(%rsp)
    movdqa %xmm6, 96(%rsp)
    movdqa %xmm7, 112(%rsp)
    leaq .Lsoname(%rip), %rdi
    leaq .Lhandle(%rip), %rsi
    movq %r11, %rdx
    movq %r10, %rcx
    call lazy_library_resolve@PLT
    movq %rax, %r11
    movdqa 0(%rsp), %xmm0
    movdqa 16(%rsp), %xmm1
    movdqa 32(%rsp), %xmm2
    movdqa 48(%rsp), %xmm3
    movdqa 64(%rsp), %xmm4
    movdqa 80(%rsp), %xmm5
    movdqa 96(%rsp), %xmm6
    movdqa 112(%rsp), %xmm7
    addq $128, %rsp
    popq %rax
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rbp
    .cfi_def_cfa %rsp, 8
    jmpq *%r11
    .cfi_endproc
    .size .Lresolve, .-.Lresolve
"""


def assembly(library_file, soname, functions):
    lines = [
        f"# Load-on-first-use shim of {soname}, generated from {library_file} by lazy_library_shim.py.",
        "",
        "# The library's soname, and its handle once opened.",
        "    .section .rodata.lazy_library_soname, \"a\", @progbits",
        ".Lsoname:",
        f"    .asciz \"{soname}\"",
        "    .section .bss.lazy_library_handle, \"aw\", @nobits",
        "    .p2align 3",
        ".Lhandle:",
        "    .zero 8",
        "",
        RESOLVER,
    ]
    # Each function: its name, its slot (its address once resolved) and its trampoline, which passes
    # the slot in %r11 and the name in %r10 (free at a call into a C library) to the resolver.
    for index, name in enumerate(functions):
        lines += [
            f"    .section .rodata.lazy_library.{name}, \"a\", @progbits",
            f".Lname{index}:",
            f"    .asciz \"{name}\"",
            f"    .section .bss.lazy_library.{name}, \"aw\", @nobits",
            "    .p2align 3",
            f".Lslot{index}:",
            "    .zero 8",
            f"    .section .text.lazy_library.{name}, \"ax\", @progbits",
            f"    .globl {name}",
            f"    .hidden {name}",
            f"    .type {name}, @function",
            "    .p2align 4",
            f"{name}:",
            f"    movq .Lslot{index}(%rip), %r11",
            "    testq %r11, %r11",
            "    je 1f",
            "    jmpq *%r11",
            f"1:  leaq .Lslot{index}(%rip), %r11",
            f"    leaq .Lname{index}(%rip), %r10",
            "    jmp .Lresolve",
            f"    .size {name}, .-{name}",
        ]
    lines += ["", "    .section .note.GNU-stack, \"\", @progbits", ""]
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", required=True, help="the shared library to read the exports of")
    parser.add_argument("--soname", help="the name to load at run time (default: the library's soname)")
    parser.add_argument("--output", required=True)
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--readelf", default="readelf")
    args = parser.parse_args()

    soname = args.soname or soname_of(args.readelf, args.library)
    functions = exported_symbols(args.nm, args.library)
    if not functions:
        sys.exit(f"lazy_library_shim: {args.library} exports no function")
    text = "\n".join(assembly(args.library, soname, functions)) + "\n"
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
