const ok = 1;
const p = /unclosed regex [/ helo
const q = `template that never ends ${ value + { inner: 1 } }
and runs to the end of the file with a wrold
/* a coment inside the tempalte is text */ `
const r = "closed";
/** doc coment never closed
 * @param helo
