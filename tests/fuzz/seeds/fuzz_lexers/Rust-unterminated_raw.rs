#[doc = "attribute left open"
let r = r##"raw string never closed "# helo
