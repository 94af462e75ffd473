// A JSX coment helo
export default function List({ items }) {
  const re = /<[a-z]+>/g;
  return (
    <section>
      <h1>Shoping list</h1>
      {items.length > 0 ? (
        items.map((item) => <p key={item}>Item {item} wrold</p>)
      ) : (
        <p>Nothing to buy, helo.</p>
      )}
      <Foo.Bar {...rest} label={`count ${items.length} itmes`} />
    </section>
  );
}
const unclosed = <div>
  text that never ends wrold
