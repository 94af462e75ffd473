/// Helo wrold: returns the `sum_of` values, see [`Vec::push`].
/// Use ``a `tick` inside`` for code; a lone ` stays helo text.
///
/// ```
/// let x = helo_wrold(b'a');
/// # hidden line
/// ```
/// After the exmaple.
//! ```rust,no_run
//! fn main() {}
//! ```
// plain coment with `code_span` inside
//// four slashes: no fence ```
/// ```
/// left open, the code after it ends it
    fn f() {}
/// not code: speling
#[cfg_attr(x, // `inside` an atribute
  derive(Debug))]
