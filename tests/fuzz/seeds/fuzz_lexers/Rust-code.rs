use std::collections::HashMap;

pub struct Helo<'a, T: Clone + 'static> {
    name: &'a str,
    items: Vec<T>,
}

impl<'a, T: Clone> Helo<'a, T> {
    pub async fn wrold(&mut self, n: usize) -> Option<u8> {
        'outer: loop {
            match n {
                0 => break 'outer,
                _ => continue,
            }
        }
        let chars = ['a', '\n', '\'', '\\', '\u{1F600}', 'é', b'x', '"'];
        let nums = (1u8, 0x_FF, 0o17, 0b1010_1010, 1e-3f64, 1_000, 2.5f32, 1.0, 3., 1..2, 1.max(2));
        println!("macro helo {}", n);
        let v = vec![1, 2, 3];
        if x != y && !done { return None; }
        dyn Trait; union U; macro_rules! m { ($x:expr) => { $x } }
        Some(n as u8)
    }
}
