const identity = <T,>(value: T): T => value;
const wrap = <T extends object>(value: T) => ({ value });
const pick = <K = string>(key: K) => key;
type Fn = <T>(arg: T) => T;
function box<T>(value: T): Array<T> { return [value]; }
const n = count < limit, m = items.length <max;
const el = <Panel
  title="A multi-line tag with a tpyo"
  note='second valeu
spanning lines'
  // a coment in the tag
  onClose={() => close()}
  /* another coment */
>
  Panel body text wrold
</Panel
>;
const after = `template ${<i>inside helo</i>} tail`;
