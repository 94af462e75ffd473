# Labelled corpus of real source files of this machine, per language:
# OUT/orig/<lang>/ holds untouched copies, OUT/typo/<lang>/ copies with typos
# injected, OUT/labels.json the injected typos, OUT/sources.json where each
# file came from. Two kinds of typo, both with
# two inner letters of a word swapped:
#   prose       up to 5 per file, at most one a line, in comments (Python
#               also docstrings, HTML/XML the text between tags); a checker
#               should report them.
#   identifier  one per file, a name in code outside comments and strings
#               (HTML/XML: a name inside a tag); a checker must not report it.
# Java files come from the src.zip of an installed JDK (openjdk-17-source,
# `apt-get install -y openjdk-17-source`, puts one under /usr/lib/jvm); Pascal
# files from /usr/share/fpcsrc (fpc-source) and the Free Pascal examples in
# /usr/share/doc. A language without files is skipped with a note.
#   python3 bench/labelled/make_code_corpus.py OUT
import glob, json, os, random, re, sys, zipfile

SEED = 17
MAX_FILES = 60            # a language
MAX_BYTES = 2_000_000     # a language, about
MAX_FILE = 1_000_000      # larger files are skipped
PROSE_PER_FILE = 5

# Where the files of each language are: (roots, extensions, folders or file
# name endings left out).
SOURCES = {
    'cpp': [(['/usr/include'], ('.h', '.c', '.hpp', '.cc', '.cpp'), ('/usr/include/x86_64-linux-gnu/qt6',)),
            (['/usr/include/x86_64-linux-gnu/qt6'], ('.h', '.hpp', '.cpp'), ())],
    'python': [(['/usr/lib/python3.11'], ('.py',), ())],
    # unicore: generated Unicode tables, hardly any code or comments
    'perl': [(['/usr/share/perl/5.36', '/usr/share/perl5'], ('.pm', '.pl'), ('/usr/share/perl/5.36/unicore',))],
    'javascript': [(['/usr/lib/node_modules', '/usr/share/nodejs', '/usr/share/javascript'], ('.js',), ('.min.js',))],  # minified: no comments
    'java': [],  # from src.zip, see java_sources()
    'pascal': [(['/usr/share/fpcsrc', '/usr/share/doc'], ('.pas', '.pp'), ())],
    'html': [(['/usr/share/doc'], ('.html',), ())],
    'xml': [(['/usr/share/xml', '/usr/share/mime', '/usr/share/glib-2.0'], ('.xml',), ())],
}

KEYWORDS = {
    'cpp': '''alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class concept const
        consteval constexpr constinit const_cast continue co_await co_return co_yield decltype default delete do
        double dynamic_cast else enum explicit export extern false float for friend goto if inline int long mutable
        namespace new noexcept nullptr operator private protected public register reinterpret_cast requires return
        short signed sizeof static static_assert static_cast struct switch template this thread_local throw true try
        typedef typeid typename union unsigned using virtual void volatile wchar_t while restrict _Bool _Complex
        _Atomic _Noreturn _Static_assert _Thread_local _Alignas _Alignof _Generic define include ifdef ifndef endif
        elif undef pragma error warning line defined''',
    'java': '''abstract assert boolean break byte case catch char class const continue default do double else enum
        extends final finally float for goto if implements import instanceof int interface long native new package
        private protected public return short static strictfp super switch synchronized this throw throws transient
        try void volatile while true false null var record sealed permits yield non-sealed''',
    'javascript': '''break case catch class const continue debugger default delete do else export extends false
        finally for function if import in instanceof new null return super switch this throw true try typeof var void
        while with yield let static enum await implements package protected interface private public async of get set
        undefined arguments''',
    'python': '''False None True and as assert async await break class continue def del elif else except finally
        for from global if import in is lambda nonlocal not or pass raise return try while with yield match case self''',
    'perl': '''my our local sub package use no require if elsif else unless while until for foreach do last next redo
        return and or not xor eq ne lt gt le ge cmp defined undef wantarray print printf shift push pop unshift splice
        scalar ref bless die warn eval exists delete keys values each local __PACKAGE__ __END__ __DATA__ strict
        warnings''',
    'pascal': '''and array as asm begin case class const constructor destructor dispinterface div do downto else end
        except exports file finalization finally for function goto if implementation in inherited initialization
        inline interface is label library mod nil not object of or out packed procedure program property raise record
        repeat resourcestring set shl shr string then threadvar to try type unit until uses var while with xor absolute
        abstract assembler cdecl default dynamic export external forward index message name overload override pascal
        private protected public published read register reintroduce safecall stdcall virtual write operator generic
        specialize helper strict sealed''',
    'html': '', 'xml': '',
}
KEYWORDS = {k: set(v.split()) for k, v in KEYWORDS.items()}


# Character classes of a scanned text: one letter a character.
CODE, PROSE, STRING, OTHER = 'k', 'c', 's', 'x'


def _fill(cls, a, b, c):
    cls[a:b] = [c] * (b - a)


def _regex_allowed(text, i):
    """Whether a '/' at i starts a regular expression (JavaScript, Perl)."""
    j = i - 1
    while j >= 0 and text[j] in ' \t\r\n':
        j -= 1
    if j < 0:
        return True
    if text[j] in '(,=:[!&|?{};+-*%<>~^':
        return True
    m = re.search(r'([A-Za-z_]\w*)$', text[max(0, j - 12):j + 1])
    return bool(m and m.group(1) in ('return', 'typeof', 'case', 'split', 'grep', 'and', 'or', 'not', 'if', 'unless'))


def _skip_quoted(text, i, q):
    """End (exclusive) of a quoted run starting at text[i] == q, backslash escapes."""
    n = len(text); i += 1
    while i < n:
        c = text[i]
        if c == '\\':
            i += 2; continue
        if c == q:
            return i + 1
        if c == '\n' and q in '"\'':
            return i  # unterminated on this line
        i += 1
    return n


def scan_clike(text, lang):
    """C, C++, Java and JavaScript: // and /* */ comments, strings and chars;
    raw strings of C++, template literals and regular expressions of JS."""
    n = len(text); cls = [CODE] * n; i = 0
    line_start = True
    while i < n:
        c = text[i]
        if c == '\n':
            line_start = True; i += 1; continue
        if line_start and c == '#' and lang == 'cpp':
            # a preprocessor line: not code for renaming, comments inside still count
            j = i
            while j < n and text[j] != '\n':
                if text.startswith('/*', j) or text.startswith('//', j):
                    break
                if text[j] == '\\' and j + 1 < n and text[j + 1] == '\n':
                    j += 2; continue
                j += 1
            _fill(cls, i, j, OTHER); i = j; line_start = False; continue
        if c not in ' \t\r':
            line_start = False
        if text.startswith('//', i):
            j = text.find('\n', i); j = n if j < 0 else j
            _fill(cls, i, j, PROSE); i = j; continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2); j = n if j < 0 else j + 2
            _fill(cls, i, j, PROSE); i = j; continue
        if lang == 'cpp':
            m = re.match(r'(?:u8|u|U|L)?R"([^()\\ \n]{0,16})\(', text[i:i + 24])
            if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
                end = text.find(')' + m.group(1) + '"', i + m.end()); end = n if end < 0 else end + len(m.group(1)) + 2
                _fill(cls, i, end, STRING); i = end; continue
        if c == '"' or (c == "'" and not (lang == 'cpp' and i > 0 and text[i - 1].isalnum())):
            j = _skip_quoted(text, i, c); _fill(cls, i, j, STRING); i = j; continue
        if lang == 'javascript' and c == '`':
            j = _skip_quoted(text, i, '`'); _fill(cls, i, j, STRING); i = j; continue
        if lang == 'javascript' and c == '/' and _regex_allowed(text, i):
            j = i + 1; in_class = False
            while j < n and text[j] != '\n':
                if text[j] == '\\':
                    j += 2; continue
                if text[j] == '[':
                    in_class = True
                elif text[j] == ']':
                    in_class = False
                elif text[j] == '/' and not in_class:
                    break
                j += 1
            if j < n and text[j] == '/':
                _fill(cls, i, j + 1, STRING); i = j + 1; continue
        i += 1
    return cls


def scan_python(text):
    """# comments, strings with prefixes and triple quotes; a triple-quoted
    string that starts its line is a docstring (prose, doctest lines aside)."""
    n = len(text); cls = [CODE] * n; i = 0
    while i < n:
        c = text[i]
        if c == '#':
            j = text.find('\n', i); j = n if j < 0 else j
            _fill(cls, i, j, PROSE); i = j; continue
        m = re.match(r'(?i)(?:rb|br|rf|fr|r|b|u|f)?("""|\'\'\'|"|\')', text[i:i + 6])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            q = m.group(1); start = i; j = i + m.end()
            raw = 'r' in m.group(0)[:m.start(1)].lower()
            if len(q) == 3:
                while j < n and not text.startswith(q, j):
                    j += 1 if raw and text[j] != '\\' else (2 if text[j] == '\\' else 1)
                j = min(n, j + 3)
                ls = text.rfind('\n', 0, start) + 1
                if text[ls:start].strip() == '':
                    _fill(cls, start, j, PROSE)
                    # doctest examples inside are code, not prose
                    for dm in re.finditer(r'(?m)^[ \t]*(>>>|\.\.\.).*$', text[start:j]):
                        _fill(cls, start + dm.start(), start + dm.end(), STRING)
                    _fill(cls, start, start + m.end(), STRING)
                else:
                    _fill(cls, start, j, STRING)
            else:
                while j < n and text[j] != q and text[j] != '\n':
                    j += 2 if text[j] == '\\' else 1
                j = min(n, j + 1)
                _fill(cls, start, j, STRING)
            i = j; continue
        i += 1
    return cls


_PERL_CLOSE = {'(': ')', '[': ']', '{': '}', '<': '>'}


def _perl_delimited(text, i, parts):
    """End of a quote-like run whose opening delimiter is at i (q, qq, qw, m, s, tr)."""
    n = len(text); open_ = text[i]; close = _PERL_CLOSE.get(open_, open_)
    j = i + 1
    for part in range(parts):
        depth = 1
        while j < n:
            c = text[j]
            if c == '\\':
                j += 2; continue
            if open_ != close and c == open_:
                depth += 1
            elif c == close:
                depth -= 1
                if depth == 0:
                    break
            j += 1
        j += 1
        if part + 1 < parts and open_ != close:
            while j < n and text[j] in ' \t\r\n':
                j += 1
            if j < n:
                open_ = text[j]; close = _PERL_CLOSE.get(open_, open_); j += 1
    return min(j, n)


def scan_perl(text):
    """# comments (not $#), strings, quote-like operators, regular
    expressions, here-documents; POD and __END__ data are neither code nor
    comment."""
    n = len(text); cls = [CODE] * n; i = 0
    heredocs = []
    while i < n:
        c = text[i]
        if c == '\n':
            i += 1
            while heredocs:  # here-document bodies start after the line
                tag, indent = heredocs.pop(0)
                pat = re.compile(r'(?m)^' + (r'[ \t]*' if indent else '') + re.escape(tag) + r'\r?$')
                m = pat.search(text, i)
                end = m.end() if m else n
                _fill(cls, i, end, STRING); i = end
            if text.startswith('=', i) and re.match(r'=[A-Za-z]', text[i:i + 2]):
                m = re.compile(r'(?m)^=cut\b.*$').search(text, i)
                end = m.end() if m else n
                _fill(cls, i, end, OTHER); i = end
            elif re.match(r'__(END|DATA)__\b', text[i:i + 9]):
                _fill(cls, i, n, OTHER); i = n
            continue
        if i == 0 and re.match(r'=[A-Za-z]', text[:2]):
            m = re.compile(r'(?m)^=cut\b.*$').search(text, 0)
            end = m.end() if m else n
            _fill(cls, 0, end, OTHER); i = end; continue
        if c == '#' and not (i > 0 and text[i - 1] in '$@'):
            j = text.find('\n', i); j = n if j < 0 else j
            _fill(cls, i, j, PROSE); i = j; continue
        if c in '"\'`':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            j = min(n, j + 1); _fill(cls, i, j, STRING); i = j; continue
        m = re.match(r'<<(~?)(?:"(\w+)"|\'(\w+)\'|([A-Za-z_]\w*))', text[i:i + 40])
        if m:
            heredocs.append((m.group(2) or m.group(3) or m.group(4), bool(m.group(1))))
            _fill(cls, i, i + m.end(), STRING); i += m.end(); continue
        if (c.isalpha() or c == '_') and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] in '_$@%&:>-')):
            m = re.match(r'(qq|qw|qr|q|m|s|tr|y)\b\s*([^\w\s=,;)])', text[i:i + 40])
            if m and not (m.group(2) == '>' or text[i + m.end(1):i + m.end(1) + 2] == '=>'):
                parts = 2 if m.group(1) in ('s', 'tr', 'y') else 1
                j = _perl_delimited(text, i + m.start(2), parts)
                _fill(cls, i, j, STRING); i = j; continue
            i = WORD.match(text, i).end(); continue
        if c == '/' and _regex_allowed(text, i):
            j = _perl_delimited(text, i, 1)
            if '\n' not in text[i:j] or j - i < 200:
                _fill(cls, i, j, STRING); i = j; continue
        i += 1
    return cls


def scan_pascal(text):
    """{ }, (* *) and // comments, compiler directives, '' strings and #nn chars."""
    n = len(text); cls = [CODE] * n; i = 0
    while i < n:
        c = text[i]
        if c == '{' or text.startswith('(*', i):
            close = '}' if c == '{' else '*)'
            j = text.find(close, i + 1); j = n if j < 0 else j + len(close)
            directive = text.startswith('{$', i) or text.startswith('(*$', i)
            _fill(cls, i, j, OTHER if directive else PROSE); i = j; continue
        if text.startswith('//', i):
            j = text.find('\n', i); j = n if j < 0 else j
            _fill(cls, i, j, PROSE); i = j; continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != '\n':
                if text[j] == "'":
                    if text.startswith("''", j):
                        j += 2; continue
                    break
                j += 1
            j = min(n, j + 1); _fill(cls, i, j, STRING); i = j; continue
        i += 1
    return cls


TAG = re.compile(r'</?([A-Za-z][\w:.-]*)')
WORD = re.compile(r'\w+')


def scan_markup(text):
    """HTML and XML: text between tags is prose (entities aside), names in
    tags are code, attribute values strings; comments, CDATA, processing
    instructions, declarations, scripts, styles and the text of elements
    marked as another language than English are other."""
    n = len(text); cls = [PROSE] * n; i = 0
    while i < n:
        if text.startswith('<!--', i):
            j = text.find('-->', i); j = n if j < 0 else j + 3
            _fill(cls, i, j, OTHER); i = j; continue
        if text.startswith('<![CDATA[', i):
            j = text.find(']]>', i); j = n if j < 0 else j + 3
            _fill(cls, i, j, OTHER); i = j; continue
        if text.startswith('<?', i) or text.startswith('<!', i):
            j = text.find('>', i); j = n if j < 0 else j + 1
            _fill(cls, i, j, OTHER); i = j; continue
        if text[i] == '<' and i + 1 < n and (text[i + 1].isalpha() or text[i + 1] == '/'):
            m = TAG.match(text, i)
            if not m:
                i += 1; continue
            name = m.group(1).lower()
            j = m.end()
            _fill(cls, i, j, CODE)
            while j < n and text[j] != '>':
                if text[j] in '"\'':
                    k = text.find(text[j], j + 1); k = n if k < 0 else k + 1
                    _fill(cls, j, k, STRING); j = k; continue
                cls[j] = CODE; j += 1
            if j < n:
                cls[j] = CODE; j += 1
            closing, empty = text[i + 1] == '/', text[j - 2:j] == '/>'
            i = j
            # Text marked as another language than English is not English
            # prose: no typo goes into it.
            lang = re.search(r'\b(?:xml:)?lang\s*=\s*["\']([A-Za-z]+)', text[m.start():j])
            if lang and not lang.group(1).lower().startswith('en') and not closing and not empty:
                mm = re.compile(r'</' + re.escape(m.group(1)) + r'\s*>', re.I).search(text, i)
                end = mm.start() if mm else n
                _fill(cls, i, end, OTHER); i = end
                continue
            if name in ('script', 'style') and not closing and not empty:
                mm = re.compile(r'</' + re.escape(m.group(1)) + r'\s*>', re.I).search(text, i)
                end = mm.start() if mm else n
                _fill(cls, i, end, OTHER); i = end
            continue
        if text[i] == '&':
            m = re.match(r'&#?\w+;', text[i:i + 12])
            if m:
                _fill(cls, i, i + m.end(), OTHER); i += m.end(); continue
        i += 1
    return cls


def scan(text, lang):
    if lang in ('cpp', 'java', 'javascript'):
        return scan_clike(text, lang)
    if lang == 'python':
        return scan_python(text)
    if lang == 'perl':
        return scan_perl(text)
    if lang == 'pascal':
        return scan_pascal(text)
    return scan_markup(text)


def identifiers(text, cls):
    """The names that occur in code of a scanned text."""
    return set(m.group() for m in re.finditer(r'[A-Za-z_]\w*', text) if cls[m.start()] == CODE)


PROSE_WORD = re.compile(r'(?<![\w&#/.@\\$%-])[a-z]{6,12}(?![\w/.-])')
NAME = re.compile(r'(?<![\w\\])[a-z_]{6,12}(?!\w)')
MARKUP_NAME = re.compile(r'(?<![\w:.-])[a-z_]{6,12}(?![\w:.-])')


def swap(w, rng):
    """w with two adjacent inner letters swapped, or None."""
    spots = [i for i in range(1, len(w) - 2) if w[i] != w[i + 1] and w[i].isalpha() and w[i + 1].isalpha()]
    if not spots:
        return None
    i = rng.choice(spots)
    return w[:i] + w[i + 1] + w[i] + w[i + 2:]


SUFFIXES = ('s', 'es', 'd', 'ed', 'ing', 'er', 'ers', 'ly', 'ness', 'ment', 'ments', 'ion', 'ions', 'able')


def known(t, words):
    """Whether t is an English word, its suffixes taken off (roughly what
    the affix rules of the dictionary allow)."""
    if t in words:
        return True
    for suf in SUFFIXES:
        if t.endswith(suf) and len(t) > len(suf) + 2:
            stem = t[:-len(suf)]
            if stem in words or stem + 'e' in words or (stem.endswith('i') and stem[:-1] + 'y' in words) \
                    or (len(stem) > 3 and stem[-1] == stem[-2] and stem[:-1] in words):
                return True
    return False


def line_col(text, pos):
    line = text.count('\n', 0, pos) + 1
    return line, pos - (text.rfind('\n', 0, pos) + 1) + 1


def inject(text, lang, words, rng):
    """The text with typos injected and their (pos, old, new, kind)."""
    cls = scan(text, lang)
    prose = [m for m in PROSE_WORD.finditer(text)
             if m.group() in words and all(cls[k] == PROSE for k in range(m.start(), m.end()))]
    rng.shuffle(prose)
    chosen, lines = [], set()
    for m in prose:
        line = text.count('\n', 0, m.start())
        if line in lines:
            continue
        t = swap(m.group(), rng)
        if t is None or known(t, words):
            continue
        chosen.append((m.start(), m.group(), t, 'prose')); lines.add(line)
        if len(chosen) == PROSE_PER_FILE:
            break
    keywords = KEYWORDS[lang]
    names = [m for m in (MARKUP_NAME if lang in ('html', 'xml') else NAME).finditer(text)
             if all(cls[k] == CODE for k in range(m.start(), m.end()))
             and m.group().strip('_') and m.group().lower() not in keywords
             and text.count('\n', 0, m.start()) not in lines]
    # Names that are English words make misprints a checker of code would report.
    preferred = [m for m in names if m.group() in words] or names
    if preferred:
        rng.shuffle(preferred)
        for m in preferred:
            t = swap(m.group(), rng)
            if t and not known(t, words):
                chosen.append((m.start(), m.group(), t, 'identifier'))
                break
    out = text
    for pos, old, new, _ in sorted(chosen, reverse=True):
        assert out[pos:pos + len(old)] == old
        out = out[:pos] + new + out[pos + len(old):]
    return out, sorted(chosen)


def read_utf8(data):
    try:
        return data.decode('utf-8')
    except UnicodeDecodeError:
        return None


def disk_sources(sources):
    """(name, loader) of the candidate files of a SOURCES entry, sorted."""
    found = set()
    for roots, exts, excluded in sources:
        for root in roots:
            if not os.path.isdir(root):
                continue
            for dirpath, dirnames, filenames in os.walk(root):
                dirnames.sort()
                if dirpath in excluded:
                    dirnames[:] = []; continue
                for f in filenames:
                    p = os.path.join(dirpath, f)
                    if f.endswith(exts) and not any(f.endswith(e) for e in excluded if not e.startswith('/')) \
                            and os.path.isfile(p) and not os.path.islink(p) and os.path.getsize(p) <= MAX_FILE:
                        found.add(p)
    return [(p, (lambda p=p: open(p, 'rb').read())) for p in sorted(found)]


def java_sources():
    zips = sorted(glob.glob('/usr/lib/jvm/*/lib/src.zip') + glob.glob('/usr/lib/jvm/*/src.zip'))
    zips = [z for z in zips if os.path.isfile(z)]
    zips = [z for z in zips if '17' in z] or zips
    if not zips:
        return []
    z = zipfile.ZipFile(zips[0])
    entries = [e for e in z.infolist() if e.filename.endswith('.java') and e.file_size <= MAX_FILE]
    return [(zips[0] + '!' + e.filename, (lambda e=e: z.read(e))) for e in sorted(entries, key=lambda e: e.filename)]


def pick(lang, rng):
    """The files of a language for the corpus: random order, then the caps."""
    if lang == 'java':
        groups = [java_sources()]
    elif lang == 'cpp':  # Qt headers get their own share next to the rest of /usr/include
        groups = [disk_sources([source]) for source in SOURCES['cpp']]
    else:
        groups = [disk_sources(SOURCES[lang])]
    picked = []
    for g in groups:
        rng.shuffle(g)
        files, size = [], 0
        for name, load in g:
            if len(files) >= MAX_FILES // len(groups) or size >= MAX_BYTES // len(groups):
                break
            data = load()
            text = read_utf8(data)
            if text is None or '\0' in text:
                continue
            files.append((name, text)); size += len(data)
        picked += files
    return picked


def main():
    out = sys.argv[1]
    words = set(w.split('/')[0].strip() for w in open('/usr/share/hunspell/en_US.dic', encoding='utf-8', errors='replace'))
    labels, sources = [], {}
    for lang in SOURCES:
        rng = random.Random('%d-%s' % (SEED, lang))
        files = pick(lang, rng)
        if not files:
            print('%s: no files found, skipped' % lang, file=sys.stderr)
            continue
        for d in ('orig', 'typo'):
            os.makedirs(os.path.join(out, d, lang))
        injected = {'prose': 0, 'identifier': 0}
        for n, (src, text) in enumerate(files):
            name = '%s/%03d_%s' % (lang, n, os.path.basename(src.split('!')[-1]))
            sources[name] = src
            typo, chosen = inject(text, lang, words, rng)
            with open(os.path.join(out, 'orig', name), 'w', encoding='utf-8', newline='') as f:
                f.write(text)
            with open(os.path.join(out, 'typo', name), 'w', encoding='utf-8', newline='') as f:
                f.write(typo)
            shift = 0  # same-length swaps: positions do not move
            for pos, old, new, kind in chosen:
                line, col = line_col(typo, pos + shift)
                labels.append({'file': name, 'line': line, 'col': col, 'word': new, 'kind': kind, 'lang': lang})
                injected[kind] += 1
        print('%-10s %3d files, %4d prose typos, %3d identifier typos' % (lang, len(files), injected['prose'], injected['identifier']),
              file=sys.stderr)
    with open(os.path.join(out, 'labels.json'), 'w') as f:
        json.dump(labels, f, indent=0)
    with open(os.path.join(out, 'sources.json'), 'w') as f:
        json.dump(sources, f, indent=0)


if __name__ == '__main__':
    main()
