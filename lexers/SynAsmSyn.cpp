// x86 assembly lexer (Intel syntax: MASM, TASM, NASM).
//
// Special cases:
// - ";" and "#" comment to the end of the line, and so does "//"; a single
//   "/" is a symbol.
// - Strings in double or single quotes run to the next quote of the same
//   kind or to the end of the line, with no escapes. Three opening quotes of
//   one kind are taken together before the scan for the closing quote.
#include "lexers/SynAsmSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// Instructions, registers and directives.
// clang-format off
constexpr std::string_view kKeywords[] = {
    // instructions
    "aaa", "aad", "aam", "aas", "adc", "add", "and", "bound", "bsf", "bsr", "bswap", "bt", "btc", "btr", "bts",
    "call", "cbw", "cdq", "cdqe", "clc", "cld", "cli", "cmc", "cmova", "cmovae", "cmovb", "cmovbe", "cmove",
    "cmovg", "cmovge", "cmovl", "cmovle", "cmovne", "cmovnz", "cmovz", "cmp", "cmps", "cmpsb", "cmpsd",
    "cmpsw", "cmpxchg", "cpuid", "cqo", "cwd", "cwde", "daa", "das", "dec", "div", "enter", "hlt", "idiv",
    "imul", "in", "inc", "ins", "insb", "insd", "insw", "int", "into", "iret", "iretd", "ja", "jae", "jb",
    "jbe", "jc", "jcxz", "je", "jecxz", "jg", "jge", "jl", "jle", "jmp", "jna", "jnae", "jnb", "jnbe", "jnc",
    "jne", "jng", "jnge", "jnl", "jnle", "jno", "jnp", "jns", "jnz", "jo", "jp", "jpe", "jpo", "js", "jz",
    "lahf", "lds", "lea", "leave", "les", "lfs", "lgs", "lock", "lods", "lodsb", "lodsd", "lodsw", "loop",
    "loope", "loopne", "loopnz", "loopz", "lss", "mov", "movs", "movsb", "movsd", "movsw", "movsx", "movsxd",
    "movzx", "mul", "neg", "nop", "not", "or", "out", "outs", "outsb", "outsd", "outsw", "pop", "popa",
    "popad", "popf", "popfd", "push", "pusha", "pushad", "pushf", "pushfd", "rcl", "rcr", "rdtsc", "rep",
    "repe", "repne", "repnz", "repz", "ret", "retf", "retn", "rol", "ror", "sahf", "sal", "sar", "sbb",
    "scas", "scasb", "scasd", "scasw", "seta", "setae", "setb", "setbe", "sete", "setg", "setge", "setl",
    "setle", "setne", "setnz", "setz", "shl", "shld", "shr", "shrd", "stc", "std", "sti", "stos", "stosb",
    "stosd", "stosw", "sub", "syscall", "sysenter", "test", "wait", "xadd", "xchg", "xlat", "xor",
    // registers
    "ah", "al", "ax", "bh", "bl", "bp", "bpl", "bx", "ch", "cl", "cr0", "cr2", "cr3", "cr4", "cs", "cx", "dh",
    "di", "dil", "dl", "dr0", "dr1", "dr2", "dr3", "dr6", "dr7", "ds", "dx", "eax", "ebp", "ebx", "ecx", "edi",
    "edx", "es", "esi", "esp", "fs", "gs", "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15", "rax", "rbp",
    "rbx", "rcx", "rdi", "rdx", "rsi", "rsp", "si", "sil", "sp", "spl", "ss", "st",
    // directives and operators
    "align", "assume", "bits", "byte", "code", "comm", "const", "data", "db", "dd", "default", "dq", "dt",
    "dup", "dw", "dword", "else", "end", "endif", "endm", "endp", "ends", "equ", "extern", "externdef",
    "extrn", "far", "fword", "global", "group", "if", "ifdef", "ifndef", "include", "includelib", "invoke",
    "label", "local", "macro", "model", "near", "offset", "org", "proc", "proto", "ptr", "public", "qword",
    "resb", "resd", "resq", "resw", "section", "segment", "short", "stack", "struc", "struct", "times",
    "tbyte", "type", "uses", "word",
};
// clang-format on

}  // namespace

TSynAsmSyn::TSynAsmSyn() : TSynClassicLexer(kKeywords, "x86 Assembly Files (*.asm)|*.asm") {}

void TSynAsmSyn::NextToken() {
  if (StartToken()) Dispatch(Cur());
}

void TSynAsmSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u';':
    case u'#': return CommentToLineEnd();
    case u'/':
      if (Ch(run_ + 1) == u'/') return CommentToLineEnd();
      return SymbolProc();
    case u'"':
    case u'\'':
      return StringProc(true);  // three opening quotes of either kind go together
    // clang-format off
    case u'!': case u'$': case u'%': case u'&': case u'(': case u')': case u'*': case u'+': case u',':
    case u'-': case u'.': case u':': case u'<': case u'=': case u'>': case u'?': case u'@': case u'[':
    case u']': case u'\\': case u'^': case u'{': case u'|': case u'}': case u'~':
      return SymbolProc();
    // clang-format on
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      // A digit, then letters and digits: «10», «0FFh», «0x1F», «101b».
      if (IsDigit(ch)) return TokenTo(tkNumber, IdentEnd(ScanText(), run_));
      return WordOrUnknownProc(ch);
  }
}

}  // namespace qm
