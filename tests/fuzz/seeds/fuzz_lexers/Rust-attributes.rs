#![allow(dead_code)]
#[derive(Debug, Clone)]
#[doc = "Helo doc text in an atribute"]
#[deprecated(since = "1.0", note = "use the wrold function")]
#[cfg(all(feature = "std", not(target_os = "none")))]
#[cfg_attr(
    feature = "serde",
    derive(Serialize), // coment inside
    serde(rename = "helo_wrold")
)]
#[doc = r#"raw doc strnig"#]
#[rustfmt::skip] fn f() { let a = [1, 2][0]; }
#[attr = "a string
over lines"] struct S;
let n = x # y;
#[stable(feature = "rust1", since = "1.0.0")]
#[cfg(any(target_os = "linux", target_os="macos"))] #[error("helo {0} wrold")]
#[lint(reason == "eq", note = "chekced")]
