let s = "Helo wrold";
let e = "escaped \" quote and \\ backslash \n newline";
let m = "a string over
two lines of helo";
let c = "continued with a backslash \
         wrold";
let b = b"byte strnig" ;
let k = c"C strnig";
let r = r"raw \ no escapes";
let h = r#"raw with "quotes" inside"#;
let hh = r##"two hashes "# still inside"##;
let br = br#"raw byte strnig"#;
let multi = r#"raw over
sevral "lines"
"#;
let raw_ident = r#match + r#type;
