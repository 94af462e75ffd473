// Helo wrold: a plain line coment
/// Outer doc coment for the next item
//! Inner doc coment of the module
//// Four slashes make a plain coment again
fn main() {} // trailing coment
/* block coment on one line */ let x = 1;
/** Outer block doc wrold */
/*! Inner block doc wrold */
/**/ let empty = 2; /***/ let stars = 3;
/* outer /* nested helo */ still in the outer coment */ let after = 4;
/* a coment
   over sevral lines /* with a nested
   one */ and the end of the outer
*/ let y = 5;
/** doc over
    two lines */
let z = 6 / 2;
