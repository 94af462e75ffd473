#!/usr/bin/env ts-node
// A line coment with helo wrold
/* A block coment
   over two lines wrold */ let x = 1;
/**
 * Returns the helo for a wrold.
 * @param name the wrold to greet
 * @returns {string} the greting
 */
export function greet(name: string): string { return `Helo ${name}`; }
/**/ const empty = 0; /***/ const star = 1;
let y = x /* inline coment */ / 2; // divided, not a regex
