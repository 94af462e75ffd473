let c = '\
let q = ' ' + 'x;
/* outer /* inner */ still open
let r = "not a strnig";
