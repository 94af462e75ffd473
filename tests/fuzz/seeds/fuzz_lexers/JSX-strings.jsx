const msg = "Helo wrold", other = 'it\'s fine';
const tpl = `template ${msg} helo`;
/** Documentaton for a thing.
 * @param {string} name a naem
 */
function f(name) { return name / 2; }
