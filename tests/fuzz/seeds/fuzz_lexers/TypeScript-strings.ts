const a = "Helo wrold" + 'it\'s a tset';
const b = "escaped \" quote helo" + 'two backslashes \\' + "after";
const c = "continued helo \
still in the strnig" + x;
const d = 'open to the end helo
const e = `template helo ${name} and ${count + 1} wrold`;
const f = `multi-line helo
second line wrold ${`nested ${deep} tempalte`} more
last line` + tail;
const g = `brace ${ { key: "valeu" }.key } done`;
const h = `escaped \` tick and \${not code} helo`;
